// Rules of bank 422 (Safra).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco422 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco422() : TgbBancoArquivosNaoOferecidos(u"422") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco Safra"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digito(c, t); });
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c << u'7';
        c.N(conta(t).CodigoAgencia, 5, u"Agência").N(conta(t).NumeroConta, 8, u"Conta")
            .N(t.Cedente.DigitoCodigoCedente, 1, u"Dígito do cedente").N(t.NossoNumero, 8, u"Nosso número");
        digito(c, t);
        c << u'2';
    }
private:
    static void digito(TgbCampo& c, const TgbTitulo& t)
    {
        TgbCampo base;
        base.N(t.NossoNumero, 8, u"Nosso número");
        c.digito(ValorModulo11Alternativo(base.view(), 9, false));
    }
public:
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 5) + u'/' + F(t.Cedente.CodigoCedente, 8) + u'-'
            + F(t.Cedente.DigitoCodigoCedente, 1);
        ANossoNumero = F(t.NossoNumero, 8) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar422() { registrar<TgbBanco422>(u"TgbBanco422"); }

} // namespace torka::boletos::bancos
