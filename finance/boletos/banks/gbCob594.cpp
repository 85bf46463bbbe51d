// Rules of bank 594 (ASA).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco594 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco594() : TgbBancoArquivosNaoOferecidos(u"594") {}
    QString GetNomeBanco() const override { return QStringLiteral("ASA SCD."); }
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
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + cedenteW(t) + u'-'
            + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero.left(11), 11) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        usoBanco7(t, AUsoBanco);
    }
};

} // namespace

void Registrar594() { registrar<TgbBanco594>(u"TgbBanco594"); }

} // namespace torka::boletos::bancos
