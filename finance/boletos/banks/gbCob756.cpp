// Rules of bank 756 (Sicoob).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco756 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SICOOB"); }
private:
    // Agency (4) + client code (10) + nosso número (7) weighted 3, 1, 9, 7 from the
    // left; r = sum mod 11; 0 when r is 0 or 1, otherwise 11 - r.
    static QString CalcularDigitoPeso3197(const QString& agencia, const QString& cliente,
                                          const QString& nossoNumero)
    {
        static constexpr int Pesos[4] = {3, 1, 9, 7};
        const QString s = N(agencia, 4, u"Agência") + N(cliente, 10, u"Código do cliente")
            + N(nossoNumero, 7, u"Nosso número");
        int soma = 0;
        for (qsizetype i = 0; i < s.size(); ++i)
            soma += ValorDigito(s.at(i)) * Pesos[i % 4];
        const int r = soma % 11;
        return QString::number(r <= 1 ? 0 : 11 - r);
    }
    static QString cliente6(const TgbTitulo& t)
    {
        return N(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6, u"Código do cliente");
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return CalcularDigitoPeso3197(agencia(t),
                                      N(t.Cedente.CodigoCedente, 9, u"Código do cliente")
                                          + N(t.Cedente.DigitoCodigoCedente, 1, u"Dígito do cliente"),
                                      N(t.NossoNumero, 7, u"Nosso número"));
    }
    QString GetCampoLivreCodigoBarra(const TgbTitulo& t) const override
    {
        return N(t.Carteira, 1, u"Carteira") + agencia(t) + N(t.Carteira, 2, u"Carteira") + cliente6(t)
            + N(t.Cedente.DigitoCodigoCedente, 1, u"Dígito do cliente") + N(t.NossoNumero, 7, u"Nosso número")
            + N(digitoTitulo(t), 1, u"Dígito do nosso número") + NE(t.Parcela, 3, u"Parcela");
    }
    void FormatarBoleto(const TgbTitulo& t, QString& AAgenciaCodigoCedente, QString& ANossoNumero,
                        QString& ACarteira, QString& AEspecieDocumento, QString& AUsoBanco) const override
    {
        const TgbContaBancaria& c = conta(t);
        AAgenciaCodigoCedente = F(c.CodigoAgencia, 4) + u'/'
            + F(RemoverZerosEsquerda(t.Cedente.CodigoCedente), 6) + t.Cedente.DigitoCodigoCedente;
        ANossoNumero = F(t.NossoNumero, 7);
        if (c.ImprimirDigitoBoleto == 1)
            ANossoNumero += u'-' + digitoTitulo(t);
        ACarteira = F(t.Carteira, 1);
        AEspecieDocumento = QStringLiteral("DM");
        AUsoBanco = aparado(c.UsoBanco);
    }
};

} // namespace

void Registrar756() { registrar<TgbBanco756>(u"TgbBanco756"); }

} // namespace torka::boletos::bancos
