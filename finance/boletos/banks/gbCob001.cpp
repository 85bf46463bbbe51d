// Rules of bank 001 (Banco do Brasil).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco001 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco001() : TgbBancoArquivosNaoOferecidos(u"001") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco do Brasil SA"); }
private:
    // A seven-character agreement switches to the 17-digit nosso número.
    static bool convenio7(const TgbTitulo& t) { return t.Cedente.CodigoConvenio.size() == 7; }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11(convenio7(t) ? N(t.NossoNumero, 17, u"Nosso número")
                                           : N(t.NossoNumero, 11, u"Nosso número"),
                              9, false);
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        if (convenio7(t)) {
            c << u"000000";
            c.N(t.NossoNumero, 17, u"Nosso número").N(t.Carteira, 2, u"Carteira");
            return;
        }
        c.N(t.NossoNumero, 11, u"Nosso número");
        agencia(c, t).N(t.Cedente.CodigoCedente, 8, u"Código do cedente").N(t.Carteira, 2, u"Carteira");
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/'
            + F(t.Cedente.CodigoCedente, 8) + u'-' + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero, convenio7(t) ? 17 : 11);
        if (c.ImprimirDigitoBoleto == 1)
            ANossoNumero += u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar001() { registrar<TgbBanco001>(u"TgbBanco001"); }

} // namespace torka::boletos::bancos
