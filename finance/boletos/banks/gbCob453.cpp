// Rules of bank 453 (Rural).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco453 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco453() : TgbBancoArquivosNaoOferecidos(u"453") {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO RURAL"); }
private:
    static QString contrato(const TgbTitulo& t)
    {
        const TgbContaBancaria& c = conta(t);
        return N(c.TipoContrato, 2, u"Tipo de contrato") + N(c.NumeroContrato, 7, u"Contrato")
            + N(c.DigitoContrato, 1, u"Dígito do contrato");
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        const int r = DigitoModulo10Pesos(agencia(t) + contrato(t) + N(t.NossoNumero, 7, u"Nosso número")).toInt();
        return QString::number(r == 0 ? 0 : 10 - r);
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        return u'0' + N(conta(t).CodigoAgencia, 3, u"Agência") + contrato(t)
            + N(t.NossoNumero, 7, u"Nosso número") + N(digitoTitulo(t), 1, u"Dígito do nosso número")
            + QStringLiteral("000");
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u' ' + F(c.TipoConta, 2) + u'.'
            + F(c.NumeroConta, 7) + u'-' + c.DigitoConta;
        ANossoNumero = F(t.NossoNumero, 7) + u'-' + digitoTitulo(t);
        ACarteira = QStringLiteral("CV");
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = F(c.UsoBanco, 10);
    }
};

} // namespace

void Registrar453() { registrar<TgbBanco453>(u"TgbBanco453"); }

} // namespace torka::boletos::bancos
