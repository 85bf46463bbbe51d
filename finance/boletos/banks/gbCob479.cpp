// Rules of bank 479 (BankBoston).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco479 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco479() : TgbBancoArquivosNaoOferecidos(u"479") {}
    QString GetNomeBanco() const override { return QStringLiteral("Bank Boston"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digito(c, t); });
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c.N(t.Cedente.CodigoCedente, 9, u"Código do cedente").N(t.NossoNumero, 14, u"Nosso número");
        digito(c, t);
        c << u'8';
    }
private:
    static void digito(TgbCampo& c, const TgbTitulo& t)
    {
        TgbCampo base;
        base.N(t.NossoNumero, 8, u"Nosso número");
        c.digito(ValorModulo11(base.view(), 9, false));
    }
public:
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = c.CodigoAgencia + u'/' + t.Cedente.CodigoCedente;
        ANossoNumero = FDirBranco(t.NossoNumero, 14) + u'-' + digitoTitulo(t);
        ACarteira = FEsqBranco(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar479() { registrar<TgbBanco479>(u"TgbBanco479"); }

} // namespace torka::boletos::bancos
