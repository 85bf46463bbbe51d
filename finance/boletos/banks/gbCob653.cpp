// Rules of bank 653 (Indusval).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco653 final : public TgbBancoComArquivos {
public:
    TgbBanco653() : TgbBancoComArquivos(u"653") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco Indusval S. A. - Voiter"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo10(N(t.NossoNumero, 8, u"Nosso número"));
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c << u"30000";
        c.N(t.NossoNumero, 8, u"Nosso número").N(t.Cedente.CodigoEmpresaBanco, 8, u"Código da empresa no banco")
            << u"0000";
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoCedente, 9) + u'-'
            + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero, 8);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar653() { registrar<TgbBanco653>(u"TgbBanco653"); }

} // namespace torka::boletos::bancos
