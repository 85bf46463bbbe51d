// Rules of bank 004 (Banco do Nordeste).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco004 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco004() : TgbBancoArquivosNaoOferecidos(u"004") {}
    QString GetNomeBanco() const override { return QStringLiteral("BANCO DO NORDESTE"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11(N(t.NossoNumero, 7, u"Nosso número"), 9, false);
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        const TgbContaBancaria& c = conta(t);
        return agencia(t) + N(c.NumeroConta, 7, u"Conta") + N(c.DigitoConta, 1, u"Dígito da conta")
            + N(t.NossoNumero, 7, u"Nosso número") + N(digitoTitulo(t), 1, u"Dígito do nosso número")
            + N(t.Carteira, 2, u"Carteira") + QStringLiteral("000");
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/'
            + F(t.Cedente.CodigoCedente, 7) + u'-' + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero, 7) + u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 2);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar004() { registrar<TgbBanco004>(u"TgbBanco004"); }

} // namespace torka::boletos::bancos
