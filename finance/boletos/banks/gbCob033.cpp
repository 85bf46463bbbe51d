// Rules of bank 033 (Santander).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco033 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco033() : TgbBancoArquivosNaoOferecidos(u"033") {}
    QString GetNomeBanco() const override { return QStringLiteral("Santander"); }
private:
    // A nosso número of up to seven characters takes the short layout.
    static bool curto(const TgbTitulo& t) { return t.NossoNumero.size() <= 7; }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11(curto(t) ? N(t.NossoNumero, 7, u"Nosso número")
                                       : N(t.NossoNumero, 12, u"Nosso número"),
                              9, false);
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c << u'9';
        c.N(t.Cedente.CodigoCedente, 7, u"Código do cedente");
        if (curto(t))
            c << u"00000";
        numero(c, t);
        TgbCampo base;
        numero(base, t);
        c.digito(ValorModulo11(base.view(), 9, false)) << u'0';
        c.N(t.Carteira, 3, u"Carteira");
    }
private:
    static TgbCampo& numero(TgbCampo& c, const TgbTitulo& t)
    {
        return curto(t) ? c.N(t.NossoNumero, 7, u"Nosso número") : c.N(t.NossoNumero, 12, u"Nosso número");
    }
public:
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/'
            + F(t.Cedente.CodigoCedente, t.Cedente.CodigoCedente.size() > 7 ? 9 : 7);
        ANossoNumero = F(t.NossoNumero, t.NossoNumero.size() > 7 ? 12 : 7) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar033() { registrar<TgbBanco033>(u"TgbBanco033"); }

} // namespace torka::boletos::bancos
