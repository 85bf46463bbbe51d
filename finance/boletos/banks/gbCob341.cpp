// Rules of bank 341 (Itaú).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco341 final : public TgbBancoComArquivos {
public:
    TgbBanco341() : TgbBancoComArquivos(u"341") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco Itaú S.A."); }
private:
    // DigitoModulo10 of agency + account (5) + Carteira (3) + NossoNumero (8).
    static void digito(TgbCampo& c, const TgbTitulo& t)
    {
        TgbCampo base;
        agencia(base, t).N(conta(t).NumeroConta, 5, u"Conta").N(t.Carteira, 3, u"Carteira")
            .N(t.NossoNumero, 8, u"Nosso número");
        c.digito(ValorModulo10(base.view()));
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digito(c, t); });
    }
    // Carteira (3), NossoNumero (8), the digit, agency, account (5), the digit of
    // agency and account, "000".
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c.N(t.Carteira, 3, u"Carteira").N(t.NossoNumero, 8, u"Nosso número");
        digito(c, t);
        const int inicio = c.size();
        agencia(c, t).N(conta(t).NumeroConta, 5, u"Conta");
        c.digito(ValorModulo10(c.mid(inicio, 9))) << u"000";
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoCedente, 5) + u'-'
            + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 8) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar341() { registrar<TgbBanco341>(u"TgbBanco341"); }

} // namespace torka::boletos::bancos
