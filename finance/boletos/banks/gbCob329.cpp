// Rules of bank 329 (QI SCD).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco329 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("QI SCD"); }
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
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + cedenteW(t) + u'-'
            + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero.left(11), 11) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        usoBanco7(t, AUsoBanco);
    }
};

} // namespace

void Registrar329() { registrar<TgbBanco329>(u"TgbBanco329"); }

} // namespace torka::boletos::bancos
