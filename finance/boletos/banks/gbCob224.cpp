// Rules of bank 224 (Fibra).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco224 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BANCO FIBRA"); }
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
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoCedente, 9)
            + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(c.CodigoAgencia, 4) + u'/' + F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 10)
            + u'-' + CalcularDigitoNossoNumero(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.UsoBanco;
    }
};

} // namespace

void Registrar224() { registrar<TgbBanco224>(u"TgbBanco224"); }

} // namespace torka::boletos::bancos
