// Rules of bank 453 (Rural).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco453 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco453() : TgbBancoArquivosNaoOferecidos(u"453") {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO RURAL"); }
private:
    static TgbCampo& contrato(TgbCampo& c, const TgbTitulo& t)
    {
        const TgbContaBancaria& cb = conta(t);
        return c.N(cb.TipoContrato, 2, u"Tipo de contrato").N(cb.NumeroContrato, 7, u"Contrato")
            .N(cb.DigitoContrato, 1, u"Dígito do contrato");
    }
    // Weighted over agency + contract + NossoNumero (7): 0 stays, r gives 10 - r.
    static void digito(TgbCampo& c, const TgbTitulo& t)
    {
        TgbCampo base;
        contrato(agencia(base, t), t).N(t.NossoNumero, 7, u"Nosso número");
        const int r = ValorModulo10Pesos(base.view());
        c.digito(r == 0 ? 0 : 10 - r);
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digito(c, t); });
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c << u'0';
        contrato(c.N(conta(t).CodigoAgencia, 3, u"Agência"), t).N(t.NossoNumero, 7, u"Nosso número");
        digito(c, t);
        c << u"000";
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
