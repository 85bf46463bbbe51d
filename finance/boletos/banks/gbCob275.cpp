// Rules of bank 275 (Real).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco275 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco275() : TgbBancoArquivosNaoOferecidos(u"275") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco Real S.A."); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo10(N(t.NossoNumero, 15, u"Nosso número") + agencia(t)
                              + N(conta(t).NumeroConta, 7, u"Conta"));
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        agencia(c, t).N(conta(t).NumeroConta, 7, u"Conta").N(conta(t).DigitoConta, 1, u"Dígito da conta")
            .N(t.NossoNumero, 13, u"Nosso número");
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(c.NumeroConta, 7) + u'-' + c.DigitoConta;
        ANossoNumero = F(t.NossoNumero, 15) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 1);
        AEspecieDocumento = QString();
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar275() { registrar<TgbBanco275>(u"TgbBanco275"); }

} // namespace torka::boletos::bancos
