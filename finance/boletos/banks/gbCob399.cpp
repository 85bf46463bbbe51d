// Rules of bank 399 (HSBC).
#include "finance/boletos/banks/gbBancos.h"

#include "platform/values/Exceptions.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco399 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco399() : TgbBancoArquivosNaoOferecidos(u"399") {}
    QString GetNomeBanco() const override { return QStringLiteral("HSBC"); }
    // The Julian due date of the unregistered collection: the day of the year in
    // three digits followed by the last digit of the year (DDDA).
    int DataJuliano(DateTime DT) const
    {
        const QDate d = DT.toQDate();
        return d.dayOfYear() * 10 + d.year() % 10;
    }
private:
    // The account piece: six positions and the digit as stored through the
    // correspondent 637 with a one-character digit, else five and the digit in two.
    static bool via637(const TgbContaBancaria& c)
    {
        return c.BancoCorrespondente.trimmed() == u"637" && c.DigitoConta.size() == 1;
    }
    // The unregistered collection's pieces that the title must bring: zeros in their
    // place would make a bar code the bank reads as another title.
    static QString numeroSemRegistro(const TgbTitulo& t)
    {
        const QString numero = t.NossoNumero.left(std::max<qsizetype>(0, t.NossoNumero.size() - 3));
        if (LimparCampo(numero).isEmpty())
            throw Exception(QStringLiteral("O nosso número \"%1\" não traz o número que a cobrança não "
                                           "registrada do HSBC leva no código de barras (o nosso "
                                           "número sem os seus três últimos caracteres).")
                                .arg(t.NossoNumero.trimmed()));
        return N(numero, 13, u"Nosso número");
    }
    static const QString& dataJuliana(const TgbTitulo& t)
    {
        if (LimparCampo(t.DataJuliana).isEmpty())
            throw Exception(QStringLiteral("O título não traz a data juliana do vencimento, que a "
                                           "cobrança não registrada do HSBC leva no código de barras."));
        return t.DataJuliana;
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        if (t.CobrancaRegistrada == 0)
            return DigitoModulo11(t.NossoNumero, 9, false);
        return DigitoModulo11(N(t.NossoNumero, 10, u"Nosso número"), 7, false);
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        const TgbContaBancaria& cb = conta(t);
        if (t.CobrancaRegistrada == 0) {
            c.N(t.Cedente.CodigoCedente, 7, u"Código do cedente") << numeroSemRegistro(t);
            c.N(dataJuliana(t), 4, u"Data juliana") << u'2';
            return;
        }
        c.N(t.NossoNumero, 10, u"Nosso número");
        c.digito(ValorModulo11(c.view(), 7, false));
        agencia(c, t);
        if (via637(cb))
            c.N(cb.NumeroConta, 6, u"Conta").N(cb.DigitoConta, 1, u"Dígito da conta");
        else
            c.N(cb.NumeroConta, 5, u"Conta").N(cb.DigitoConta, 2, u"Dígito da conta");
        c << u"001";
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AEspecieDocumento = QString();
        if (t.CobrancaRegistrada != 1)
            return;
        AAgenciaCodigoCedente = via637(c)
            ? F(c.CodigoAgencia, 4) + u'/' + F(c.NumeroConta, 6) + u'-' + c.DigitoConta
            : F(c.CodigoAgencia, 4) + u'/' + F(c.NumeroConta, 5) + u'-' + F(c.DigitoConta, 2);
        ANossoNumero = F(t.NossoNumero, 10) + u'-' + digitoTitulo(t);
        (void)ACarteira;
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar399() { registrar<TgbBanco399>(u"TgbBanco399", [] {
        QStringList ops = OperacoesPadrao();
        ops.insert(1, QString::fromUtf16(operacao::DataJuliano));
        return ops;
    }()); }

} // namespace torka::boletos::bancos
