// Rules of bank 756 (Sicoob).
#include "finance/boletos/banks/gbBancos.h"

namespace torka::boletos::bancos {

namespace {

class TgbBanco756 final : public TgbBancoSemArquivos {
public:
    QString GetNomeBanco() const override { return QStringLiteral("SICOOB"); }
private:
    // Agency (4) + client code (9) and its digit + nosso número (7) weighted 3, 1, 9, 7
    // from the left; r = sum mod 11; 0 when r is 0 or 1, otherwise 11 - r.
    static void digito(TgbCampo& c, const TgbTitulo& t)
    {
        static constexpr int Pesos[4] = {3, 1, 9, 7};
        TgbCampo base;
        agencia(base, t).N(t.Cedente.CodigoCedente, 9, u"Código do cliente")
            .N(t.Cedente.DigitoCodigoCedente, 1, u"Dígito do cliente").N(t.NossoNumero, 7, u"Nosso número");
        int soma = 0;
        for (int i = 0; i < base.size(); ++i)
            soma += ValorDigito(QChar(base[i])) * Pesos[i % 4];
        const int r = soma % 11;
        c.digito(r <= 1 ? 0 : 11 - r);
    }
public:
    QString CalcularDigitoNossoNumero(const TgbTitulo& t) const override
    {
        return texto([&](TgbCampo& c) { digito(c, t); });
    }
    void MontarCampoLivre(const TgbTitulo& t, TgbCampo& c) const override
    {
        c.N(t.Carteira, 1, u"Carteira");
        agencia(c, t).N(t.Carteira, 2, u"Carteira");
        // The client code from its first significant character on.
        const QString& cliente = t.Cedente.CodigoCedente;
        const char16_t primeiro = cliente.isEmpty() ? u'0' : cliente.front().unicode();
        if (primeiro == u'-' || (primeiro >= u'1' && primeiro <= u'9'))
            c.N(cliente, 6, u"Código do cliente");
        else
            c.N(RemoverZerosEsquerda(cliente), 6, u"Código do cliente");
        c.N(t.Cedente.DigitoCodigoCedente, 1, u"Dígito do cliente").N(t.NossoNumero, 7, u"Nosso número");
        digito(c, t);
        c.NE(t.Parcela, 3, u"Parcela");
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
