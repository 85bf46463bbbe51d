// Rules of bank 212 (Original).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco212 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco212() : TgbBancoArquivosNaoOferecidos(u"212") {}
    QString GetNomeBanco() const override { return QStringLiteral(" Banco Original S/A"); }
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

void Registrar212() { registrar<TgbBanco212>(u"TgbBanco212"); }

} // namespace torka::boletos::bancos
