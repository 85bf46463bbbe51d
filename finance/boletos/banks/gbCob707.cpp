// Rules of bank 707 (Daycoval).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco707 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("DAYCOVAL"); }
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
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/'
            + F(t.Cedente.CodigoCedente, 7) + u'-' + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(c.CodigoAgencia, 4) + c.DigitoAgencia + u'/' + F(t.Carteira, 3) + u'/'
            + F(t.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.UsoBanco;
    }
};

} // namespace

void Registrar707() { registrar<TgbBanco707>(u"TgbBanco707"); }

} // namespace torka::boletos::bancos
