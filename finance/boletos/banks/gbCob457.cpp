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
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + cedenteW(t)
            + u'-' + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.Carteira, 2) + u'/' + F(t.NossoNumero, 11) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = c.UsoBanco;
    }
};

} // namespace

void Registrar457() { registrar<TgbBanco457>(u"TgbBanco457"); }

} // namespace torka::boletos::bancos
