// Rules of bank 604 (Industrial do Brasil).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco604 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco604() : TgbBancoArquivosNaoOferecidos(u"604") {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO INDUSTRIAL DO BRASIL"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return digitoDaycoval(t);
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        return campoLivreDaycoval(t);
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + u'/'
            + F(t.Cedente.CodigoCedente, 8) + F(t.Cedente.DigitoCodigoCedente, 1);
        ANossoNumero = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + u'/' + F(t.Carteira, 3) + u'/'
            + F(t.NossoNumero, 10) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar604() { registrar<TgbBanco604>(u"TgbBanco604"); }

} // namespace torka::boletos::bancos
