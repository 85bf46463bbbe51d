// Rules of bank 094 (Finaxis).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco094 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("Banco FINAXIS"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return digitoResto(N(t.Carteira, 2, u"Carteira") + N(t.NossoNumero, 10, u"Nosso número"));
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c.N(t.Cedente.CodigoCedente, 12, u"Código do cedente").N(t.NossoNumero, 10, u"Nosso número")
            .N(t.Carteira, 2, u"Carteira") << u'3';
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + cedenteW(t)
            + u'-' + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero.left(10), 10) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        usoBanco7(t, AUsoBanco);
    }
};

} // namespace

void Registrar094() { registrar<TgbBanco094>(u"TgbBanco094"); }

} // namespace torka::boletos::bancos
