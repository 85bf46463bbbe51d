// Rules of bank 237 (Bradesco).
#include "finance/boletos/banks/gbBancos.h"

// Through the correspondent bank 422 the nosso número carries the current year and a
// digit of its own, so the same title printed in another year changes.

namespace torka::boletos::bancos {

namespace {

class TgbBanco237 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("BRADESCO S.A."); }
private:
    static QString nossoNumero8(const TgbTitulo& t) { return N(t.NossoNumero, 8, u"Nosso número"); }
    static QString digito422(const TgbTitulo& t)
    {
        return DigitoModulo11Alternativo(nossoNumero8(t), 9, false);
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        const TgbContaBancaria& c = conta(t);
        const QString corresp = c.BancoCorrespondente.trimmed();
        if (corresp == u"320")
            return digitoResto(N(t.Carteira, 2, u"Carteira")
                               + N(c.CodigoAgenciaCorrespondente, 2, u"Agência correspondente")
                               + N(t.NossoNumero, 9, u"Nosso número"));
        if (corresp == u"422")
            return digitoResto(N(t.Carteira, 2, u"Carteira") + anoCorrente2() + nossoNumero8(t)
                               + digito422(t));
        return texto([&](TgbCampo& d) { digitoBradesco(d, t); });
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        const QString& corresp = conta(t).BancoCorrespondente;
        if (corresp.isEmpty()) {
            campoLivreBradesco(c, t, conta(t).NumeroConta, u"Conta");
            return;
        }
        const QString aparado = corresp.trimmed();
        if (aparado == u"229" || aparado == u"707")
            campoLivreBradesco(c, t, t.Cedente.CodigoCedente, u"Código do cedente");
        else if (aparado == u"422") {
            agencia(c, t).N(t.Carteira, 2, u"Carteira") << anoCorrente2() << nossoNumero8(t)
                << digito422(t);
            c.N(conta(t).NumeroConta, 7, u"Conta") << u'0';
        } else {
            campoLivreBradesco(c, t, conta(t).NumeroConta, u"Conta");
        }
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        const QString corresp = c.BancoCorrespondente.trimmed();
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + cedenteW(t)
            + u'-' + t.Cedente.DigitoCodigoCedente;
        AEspecieDocumento = QStringLiteral("DM");
        if (corresp.isEmpty() && c.NossoNumeroRegraPadrao == 1) {
            // The first four characters of the nosso número, then its last seven.
            ANossoNumero = F(t.Carteira, 3) + u'/' + F(t.NossoNumero.left(4), 4) + u'/'
                + F(t.NossoNumero, 7) + u'-' + digitoTitulo(t);
            ACarteira = F(t.Carteira, 3);
            usoBanco7(t, AUsoBanco);
        } else if (corresp == u"422") {
            ANossoNumero = F(t.Carteira, 2) + u'/' + anoCorrente2() + F(t.NossoNumero, 8)
                + DigitoModulo11Alternativo(t.NossoNumero, 9, false) + u'-' + digitoTitulo(t);
            ACarteira = F(t.Carteira, 2);
            AUsoBanco = c.UsoBanco.trimmed().isEmpty() ? QStringLiteral("CIP130") : c.UsoBanco.trimmed();
        } else {
            ANossoNumero = F(t.Carteira, 2) + u'/' + F(t.NossoNumero, 11) + u'-' + digitoTitulo(t);
            ACarteira = F(t.Carteira, 2);
            AUsoBanco = c.UsoBanco;
        }
    }
};

} // namespace

void Registrar237() { registrar<TgbBanco237>(u"TgbBanco237"); }

} // namespace torka::boletos::bancos
