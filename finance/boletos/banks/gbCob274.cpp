// Rules of bank 274 (BMP).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco274 final : public TgbBancoContaBradesco {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco BMP"); }
};

} // namespace

QString TgbBancoContaBradesco::CalcularDigitoNossoNumero(const TgbTitulo& t) const
{
    return digitoResto(N(t.Carteira, 2, u"Carteira") + N(t.NossoNumero, 11, u"Nosso número"));
}

QString TgbBancoContaBradesco::GetCampoLivreCodigoBarra(const TgbTitulo& t) const
{
    return campoLivreBradesco(t, N(conta(t).NumeroConta, 7, u"Conta"));
}

void TgbBancoContaBradesco::FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente,
                                           QString& ANossoNumero, QString& ACarteira,
                                           QString& AEspecieDocumento, QString& AUsoBanco) const
{
    textosCarteira2(t, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
}

void Registrar274() { registrar<TgbBanco274>(u"TgbBanco274"); }

} // namespace torka::boletos::bancos
