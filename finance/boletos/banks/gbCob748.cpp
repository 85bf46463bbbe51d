// Rules of bank 748 (Sicredi).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco748 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SICREDI"); }
private:
    // The assignor code, or the account number when that piece is all zeros.
    static TgbCampo& codigoX(TgbCampo& c, const TgbTitulo& t)
    {
        const int inicio = c.size();
        c.N(t.Cedente.CodigoCedente, 5, u"Código do cedente");
        if (c.mid(inicio, 5) != QStringView(u"00000"))
            return c;
        c.truncate(inicio);
        return c.N(conta(t).NumeroConta, 5, u"Conta");
    }
    static void digito(TgbCampo& c, const TgbTitulo& t)
    {
        TgbCampo base;
        codigoX(agencia(base, t).N(conta(t).PostoAgencia, 2, u"Posto"), t).N(t.NossoNumero, 8, u"Nosso número");
        c.digito(ValorModulo11(base.view(), 9, false));
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digito(c, t); });
    }
    // Kind, Carteira (1), nosso número and digit (9), agency, post (2), the assignor
    // piece, "10", and the digit of those 24.
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c << (t.CobrancaRegistrada == 1 ? u'1' : u'3');
        c.N(t.Carteira, 1, u"Carteira");
        if (t.NossoNumero.size() < TgbCampo::Capacidade - 2) {
            TgbCampo numero;
            numero << QStringView(t.NossoNumero);
            digito(numero, t);
            c.N(numero.view(), 9, u"Nosso número");
        } else {
            c.N(t.NossoNumero + digitoTitulo(t), 9, u"Nosso número");
        }
        codigoX(agencia(c, t).N(conta(t).PostoAgencia, 2, u"Posto"), t) << u"10";
        c.digito(ValorModulo11(c.view(), 9, false));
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
