// Rules of bank 745 (Citibank).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco745 final : public TgbBancoArquivosNaoOferecidos {
public:
    TgbBanco745() : TgbBancoArquivosNaoOferecidos(u"745") {}
    QString GetNomeBanco() const override { return QStringLiteral("CITIBANK"); }
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return DigitoModulo11Base9(N(t.NossoNumero, 11, u"Nosso número"));
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c << u'3';
        c.N(t.Carteira, 3, u"Carteira").N(t.Cedente.CodigoConvenio.trimmed(), 9, u"Convênio")
            .N(t.NossoNumero, 11, u"Nosso número");
        c.digito(ValorModulo11(c.mid(13, 11), 9, false));
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoConvenio.trimmed(), 9);
        ANossoNumero = F(t.NossoNumero, 10) + u'-' + digitoTitulo(t);
        (void)ACarteira;
        if (t.EspecieDocumento == TEspecieDocumento::edDuplicataMercantil)
            AEspecieDocumento = QStringLiteral("DM");
        else if (t.EspecieDocumento == TEspecieDocumento::edDuplicataMercantialIndicacao)
            AEspecieDocumento = QStringLiteral("DMI");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar745() { registrar<TgbBanco745>(u"TgbBanco745"); }

} // namespace torka::boletos::bancos
