// Rules of bank 356 (Real ABN AMRO).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco356 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco356() : TgbBancoArquivosNaoOferecidos(u"356") {}
    QString GetNomeBanco() const override { return QStringLiteral("Banco Real ABN AMRO"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo10(N(t.NossoNumero, 15, u"Nosso número") + agencia(t)
                              + N(conta(t).NumeroConta, 7, u"Conta"));
    }
    // Agency, account (7), DigitoModulo10 of NossoNumero (13) + agency + account,
    // NossoNumero (13).
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        TgbCampo base;
        base.N(t.NossoNumero, 13, u"Nosso número");
        agencia(base, t).N(conta(t).NumeroConta, 7, u"Conta");
        c << base.mid(13, 11);
        c.digito(ValorModulo10(base.view())) << base.mid(0, 13);
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(c.NumeroConta, 7) + u'-'
            + DigitoModulo10(F(t.NossoNumero, 7) + F(c.CodigoAgencia, 4) + F(c.NumeroConta, 7));
        ANossoNumero = F(t.NossoNumero, 7);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar356() { registrar<TgbBanco356>(u"TgbBanco356"); }

} // namespace torka::boletos::bancos
