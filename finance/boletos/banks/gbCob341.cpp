// Rules of bank 341 (Itaú).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco341 final : public TgbBancoComArquivos {
public:
    TgbBanco341() : TgbBancoComArquivos(u"341") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco Itaú S.A."); }
private:
    static QString base(const TgbTitulo& t)
    {
        return agencia(t) + N(conta(t).NumeroConta, 5, u"Conta") + N(t.Carteira, 3, u"Carteira")
            + N(t.NossoNumero, 8, u"Nosso número");
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo10(base(t));
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        const QString ag = agencia(t);
        const QString cc = N(conta(t).NumeroConta, 5, u"Conta");
        return N(t.Carteira, 3, u"Carteira") + N(t.NossoNumero, 8, u"Nosso número")
            + DigitoModulo10(base(t)) + ag + cc + DigitoModulo10(ag + cc) + QStringLiteral("000");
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
