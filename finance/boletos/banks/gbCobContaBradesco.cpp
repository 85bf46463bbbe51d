// The family of banks on Bradesco's free field with a seven-digit account: 329 (QI
// SCD), 457 (UY3) and 274 (BMP) share the nosso-número digit over wallet and number
// and the free field; each row gives the bank's name and slip texts. None has
// collection files.
#include "finance/boletos/banks/gbBancos.h"

#include <string_view>

namespace torka::boletos::bancos {

namespace {

class TgbBancoContaBradesco final : public TgbBancoDaFamilia {
public:
    using TgbBancoDaFamilia::TgbBancoDaFamilia;
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digitoBradesco(c, t); });
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        campoLivreBradesco(c, t, conta(t).NumeroConta, u"Conta");
    }
};

// 457 and 274.
void textosCarteira2(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                     QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco)
{
    const TgbContaBancaria& c = conta(t);
    AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' + cedenteW(t)
        + u'-' + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = F(t.Carteira, 2) + u'/' + F(t.NossoNumero, 11) + u'-' + digitoTitulo(t);
    ACarteira = F(t.Carteira, 2);
    AEspecieDocumento = QStringLiteral("DM");
    AUsoBanco = c.UsoBanco;
}

constexpr TgbLinhaBanco LinhasContaBradesco[] = {
    {u"329", u"QI SCD", textosNossoNumero11, false},
    {u"457", u"UY3", textosCarteira2, false},
    {u"274", u"Banco BMP", textosCarteira2, false},
};

} // namespace

void RegistrarContaBradesco(const char16_t* codigo)
{
    for (const TgbLinhaBanco& linha : LinhasContaBradesco)
        if (std::u16string_view(linha.Codigo) == codigo)
            registrarLinha<TgbBancoContaBradesco>(linha);
}

} // namespace torka::boletos::bancos
