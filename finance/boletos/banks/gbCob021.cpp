// Rules of bank 021 (Banestes).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco021 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco021() : TgbBancoArquivosNaoOferecidos(u"021") {}
    QString GetNomeBanco() const override { return QStringLiteral("BANESTES"); }
    // The two digits of the ASBACE key over its first 23 characters: a modulo-10
    // digit (products above 9 less 9), raised by one while the modulo-11 remainder
    // (weights 2 to 7) of the key and that digit is 1; the second digit is 0 for
    // remainder 0, otherwise 11 - r.
    static QString CalcularDigitosASBACE(const QString& base)
    {
        const QString d1texto = DigitoModulo10(base);
        int d1 = d1texto.toInt();
        for (;;) {
            const int r = DigitoModulo11(base + QString::number(d1), 7, true).toInt();
            if (r == 1) {
                d1 = (d1 + 1) % 10;
                continue;
            }
            return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
        }
    }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        const QString nn = N(t.NossoNumero, 8, u"Nosso número");
        const QString d1 = DigitoModulo11(nn, 9, false);
        return d1 + DigitoModulo11(nn + d1, 10, false);
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        const TgbContaBancaria& cb = conta(t);
        c.N(t.NossoNumero, 8, u"Nosso número").N(cb.NumeroConta.left(11) + cb.DigitoConta, 11, u"Conta")
            << u"4021";
        c << CalcularDigitosASBACE(c.view().toString());
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoCedente, 11) + u'-'
            + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero, 8) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar021() { registrar<TgbBanco021>(u"TgbBanco021"); }

} // namespace torka::boletos::bancos
