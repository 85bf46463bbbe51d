// Rules of bank 246 (ABC do Brasil).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco246 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco246() : TgbBancoArquivosNaoOferecidos(u"246") {}
    QString GetNomeBanco() const override { return QStringLiteral("ABC do Brasil"); }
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
        textosABC(t, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
    }
};

} // namespace

void Registrar246() { registrar<TgbBanco246>(u"TgbBanco246"); }

} // namespace torka::boletos::bancos
