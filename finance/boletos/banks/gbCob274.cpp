// Rules of bank 274 (BMP).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco274 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco BMP"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return digitoResto(N(t.Carteira, 2, u"Carteira") + N(t.NossoNumero, 11, u"Nosso número"));
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        return campoLivreBradesco(t, N(conta(t).NumeroConta, 7, u"Conta"));
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        textosCarteira2(t, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
    }
};

} // namespace

void Registrar274() { registrar<TgbBanco274>(u"TgbBanco274"); }

} // namespace torka::boletos::bancos
