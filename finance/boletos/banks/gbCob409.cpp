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
    // "04", the due date YYMMDD, agency and its digit, NossoNumero (10), its digit, and
    // the digit of "1" + number + digit.
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c << u"04" << FormatDateTime(QStringLiteral("YYMMDD"), t.DataVencimento);
        agencia(c, t).N(conta(t).DigitoAgencia, 1, u"Dígito da agência");
        TgbCampo numero;
        numero << u'1';
        numero.N(t.NossoNumero, 10, u"Nosso número");
        numero.digito(ValorModulo11(numero.mid(1, 10), 9, false));
        c << numero.mid(1, 11);
        c.digito(ValorModulo11(numero.view(), 9, false));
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
