// Rules of bank 748 (Sicredi).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco748 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SICREDI"); }
private:
    // The assignor code, or the account number when that piece is all zeros.
    static QString codigoX(const TgbTitulo& t)
    {
        const QString x = N(t.Cedente.CodigoCedente, 5, u"Código do cedente");
        return x == u"00000" ? N(conta(t).NumeroConta, 5, u"Conta") : x;
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11(agencia(t) + N(conta(t).PostoAgencia, 2, u"Posto") + codigoX(t)
                                  + N(t.NossoNumero, 8, u"Nosso número"),
                              9, false);
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        const QString inicio = QString(t.CobrancaRegistrada == 1 ? u'1' : u'3')
            + N(t.Carteira, 1, u"Carteira") + N(t.NossoNumero + digitoTitulo(t), 9, u"Nosso número")
            + agencia(t) + N(conta(t).PostoAgencia, 2, u"Posto") + codigoX(t) + QStringLiteral("10");
        return inicio + DigitoModulo11(inicio, 9, false);
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'.' + c.PostoAgencia + u'.'
            + F(t.Cedente.CodigoCedente, 5);
        ANossoNumero = F(t.NossoNumero.left(2), 2) + u'/' + F(t.NossoNumero.mid(2, 6), 6) + u'-'
            + digitoTitulo(t);
        ACarteira = F(t.Carteira, 3);
        AEspecieDocumento = QStringLiteral("DM");
        usoBanco7(t, AUsoBanco);
    }
};

} // namespace

void Registrar748() { registrar<TgbBanco748>(u"TgbBanco748"); }

} // namespace torka::boletos::bancos
