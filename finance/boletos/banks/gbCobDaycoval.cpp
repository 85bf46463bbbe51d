// The Daycoval rule family: banks 707 (Daycoval), 224 (Fibra), 246 (ABC do Brasil),
// 212 (Original), 643 (Pine), 604 (Industrial do Brasil) and 594 (ASA) share the
// nosso-número digit and the free field; each row gives the bank's name, slip texts
// and collection files.
#include "finance/boletos/banks/gbBancos.h"

#include <string_view>

namespace torka::boletos::bancos {

namespace {

// DigitoModulo10 of agency + Carteira (3) + NossoNumero (10).
void digitoDaycoval(TgbCampo& c, const TgbTitulo& t)
{
    TgbCampo base;
    agencia(base, t).N(t.Carteira, 3, u"Carteira").N(t.NossoNumero, 10, u"Nosso número");
    c.digito(ValorModulo10(base.view()));
}

QString digitoDaycoval(const TgbTitulo& t)
{
    return texto([&](TgbCampo& c) { digitoDaycoval(c, t); });
}

class TgbBancoDaycoval final : public TgbBancoDaFamilia {
public:
    using TgbBancoDaFamilia::TgbBancoDaFamilia;
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override { return digitoDaycoval(t); }
    // Agency, Carteira (3), CodigoConvenio (7), NossoNumero (10), the digit.
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        agencia(c, t).N(t.Carteira, 3, u"Carteira").N(t.Cedente.CodigoConvenio, 7, u"Convênio")
            .N(t.NossoNumero, 10, u"Nosso número");
        digitoDaycoval(c, t);
    }
};

void textos707(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/'
        + F(t.Cedente.CodigoCedente, 7) + u'-' + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = F(c.CodigoAgencia, 4) + c.DigitoAgencia + u'/' + F(t.Carteira, 3) + u'/'
        + F(t.NossoNumero, 10) + u'-' + digitoDaycoval(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.UsoBanco;
}

void textos224(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoCedente, 9)
        + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = F(c.CodigoAgencia, 4) + u'/' + F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 10)
        + u'-' + digitoDaycoval(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.UsoBanco;
}

// 246 and 212.
void textosABC(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 5) + u'/' + F(t.Cedente.CodigoCedente, 8)
        + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + u'/' + F(t.Carteira, 3) + u'/'
        + F(t.NossoNumero, 10) + u'-' + digitoTitulo(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = aparado(c.UsoBanco);
}

void textos643(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/' + F(t.Cedente.CodigoCedente, 7);
    // The digit follows the nosso número without a separator.
    ANossoNumero = F(c.CodigoAgencia, 4) + u'/' + F(t.Carteira, 3) + u'/' + F(t.NossoNumero, 10)
        + digitoTitulo(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.UsoBanco;
}

void textos604(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
               QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + u'/'
        + F(t.Cedente.CodigoCedente, 8) + F(t.Cedente.DigitoCodigoCedente, 1);
    ANossoNumero = F(c.CodigoAgencia, 4) + F(c.DigitoAgencia, 1) + u'/' + F(t.Carteira, 3) + u'/'
        + F(t.NossoNumero, 10) + u'-' + digitoTitulo(t);
    ACarteira = F(t.Carteira, 3);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = aparado(c.UsoBanco);
}

constexpr TgbLinhaBanco LinhasDaycoval[] = {
    {u"707", u"DAYCOVAL", textos707, false},
    {u"224", u"BANCO FIBRA", textos224, false},
    {u"246", u"ABC do Brasil", textosABC, true},
    {u"212", u" Banco Original S/A", textosABC, true},
    {u"643", u"Banco Pine S/A", textos643, true},
    {u"604", u"BANCO INDUSTRIAL DO BRASIL", textos604, true},
    {u"594", u"ASA SCD.", textosNossoNumero11, true},
};

} // namespace

void RegistrarDaycoval(const char16_t* codigo)
{
    for (const TgbLinhaBanco& linha : LinhasDaycoval)
        if (std::u16string_view(linha.Codigo) == codigo)
            registrarLinha<TgbBancoDaycoval>(linha);
}

} // namespace torka::boletos::bancos
