// Rules of bank 643 (Pine).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco643 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco643() : TgbBancoArquivosNaoOferecidos(u"643") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco Pine S/A"); }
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
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoCedente, 7);
        // The digit follows the nosso número without a separator.
        ANossoNumero = F(c.CodigoAgencia, 4) + u'/' + F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 10)
            + digitoTitulo(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.UsoBanco;
    }
};

} // namespace

void Registrar643() { registrar<TgbBanco643>(u"TgbBanco643"); }

} // namespace torka::boletos::bancos
