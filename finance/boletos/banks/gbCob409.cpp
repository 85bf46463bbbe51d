// Rules of bank 409 (Unibanco).
#include "finance/boletos/banks/gbBancos.h"

#include "platform/values/Format.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco409 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco409() : TgbBancoArquivosNaoOferecidos(u"409") {}
    QString GetNomeBanco() const override { return QStringLiteral("UNIBANCO"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11(N(t.NossoNumero, 10, u"Nosso número"), 9, false);
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        const TgbContaBancaria& c = conta(t);
        const QString nn = N(t.NossoNumero, 10, u"Nosso número");
        const QString d1 = DigitoModulo11(nn, 9, false);
        return QStringLiteral("04") + FormatDateTime(QStringLiteral("YYMMDD"), t.DataVencimento)
            + agencia(t) + N(c.DigitoAgencia, 1, u"Dígito da agência") + nn + d1
            + DigitoModulo11(u'1' + nn + d1, 9, false);
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = FDirBranco(c.CodigoAgencia, 4) + u'-' + F(c.DigitoAgencia, 1) + u'/'
            + F(t.Cedente.CodigoCedente, 6) + u'-' + F(t.Cedente.DigitoCodigoCedente, 1);
        const QString nn = F(t.NossoNumero, 10);
        const QString d = digitoTitulo(t);
        ANossoNumero = QStringLiteral("1/") + nn + d + u'/' + DigitoModulo11(u'1' + nn + d, 9, false);
        ACarteira = FEsqBranco(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar409() { registrar<TgbBanco409>(u"TgbBanco409"); }

} // namespace torka::boletos::bancos
