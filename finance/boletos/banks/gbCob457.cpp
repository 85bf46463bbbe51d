// Rules of bank 457 (UY3).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco457 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("UY3"); }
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

void Registrar457() { registrar<TgbBanco457>(u"TgbBanco457"); }

} // namespace torka::boletos::bancos
