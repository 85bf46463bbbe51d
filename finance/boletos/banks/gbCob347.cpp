// Rules of bank 347 (Sudameris).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco347 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco347() : TgbBancoArquivosNaoOferecidos(u"347") {}
    QString GetNomeBanco() const override { return QStringLiteral("SUDAMERIS"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11(N(t.Carteira, 2, u"Carteira") + N(t.NossoNumero, 6, u"Nosso número"), 9, false);
    }
    // Agency, assignor code (7), DigitoModulo10 of NossoNumero (13) + agency +
    // assignor code, NossoNumero (13).
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        TgbCampo base;
        base.N(t.NossoNumero, 13, u"Nosso número");
        agencia(base, t).N(t.Cedente.CodigoCedente, 7, u"Código do cedente");
        c << base.mid(13, 11);
        c.digito(ValorModulo10(base.view())) << base.mid(0, 13);
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        const QString nn = F(t.NossoNumero, 13);
        const QString ag = F(c.CodigoAgencia, 4);
        const QString ced = F(t.Cedente.CodigoCedente, 7);
        AAgenciaCodigoCedente = ag + u'.' + ced + u'.' + DigitoModulo10(nn + ag + ced);
        ANossoNumero = nn;
        ACarteira = FEsqBranco(t.Carteira, 2);
        switch (t.EspecieDocumento) {
        case TEspecieDocumento::edDuplicataMercantil:
        case TEspecieDocumento::edDuplicataMercantialIndicacao: AEspecieDocumento = QStringLiteral("01"); break;
        case TEspecieDocumento::edDuplicataServico:
        case TEspecieDocumento::edDuplicataServicoIndicacao: AEspecieDocumento = QStringLiteral("08"); break;
        case TEspecieDocumento::edNotaSeguro: AEspecieDocumento = QStringLiteral("03"); break;
        case TEspecieDocumento::edRecibo: AEspecieDocumento = QStringLiteral("05"); break;
        default: AEspecieDocumento = QString(); break;
        }
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar347() { registrar<TgbBanco347>(u"TgbBanco347"); }

} // namespace torka::boletos::bancos
