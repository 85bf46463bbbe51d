// Rules of bank 004 (Banco do Nordeste).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco004 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco004() : TgbBancoArquivosNaoOferecidos(u"004") {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO DO NORDESTE"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digito(c, t); });
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        agencia(c, t).N(conta(t).NumeroConta, 7, u"Conta").N(conta(t).DigitoConta, 1, u"Dígito da conta")
            .N(t.NossoNumero, 7, u"Nosso número");
        digito(c, t);
        c.N(t.Carteira, 2, u"Carteira") << u"000";
    }
private:
    static void digito(TgbCampo& c, const TgbTitulo& t)
    {
        TgbCampo base;
        base.N(t.NossoNumero, 7, u"Nosso número");
        c.digito(ValorModulo11(base.view(), 9, false));
    }
public:
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/'
            + F(t.Cedente.CodigoCedente, 7) + u'-' + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero, 7) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar004() { registrar<TgbBanco004>(u"TgbBanco004"); }

} // namespace torka::boletos::bancos
