#include "finance/receivables/receipts/Cmc7.h"

namespace torka::receivables::receipts {

int DigitoModulo10(const QString& digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int produto = digitos.at(i).digitValue() * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    return resto == 0 ? 0 : 10 - resto;
}

QString LimpaCmc7(const QString& pacote)
{
    QString linha;
    for (const QChar c : pacote)
        if (!QStringLiteral("!:<>?Çç").contains(c) && !c.isSpace() && c.unicode() > 0x1F)
            linha += c;
    return linha;
}

std::optional<Cmc7> LeCmc7(const QString& pacote, QString* erro)
{
    auto falha = [&](const QString& motivo) -> std::optional<Cmc7> {
        if (erro)
            *erro = motivo;
        return std::nullopt;
    };
    const QString linha = LimpaCmc7(pacote);
    bool digitos = linha.size() == 30;
    for (const QChar c : linha)
        digitos = digitos && c.isDigit() && c.unicode() < 0x80;
    if (!digitos)
        return falha(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));
    const auto digito = [&](int posicao) { return linha.at(posicao - 1).digitValue(); };
    if (DigitoModulo10(linha.mid(0, 7)) != digito(19) || DigitoModulo10(linha.mid(8, 10)) != digito(8) ||
        DigitoModulo10(linha.mid(19, 10)) != digito(30))
        return falha(QStringLiteral("Erro na leitura do cheque! Dígito verificador do CMC-7 inválido."));
    Cmc7 c;
    c.linha = linha;
    c.banco = linha.mid(0, 3);
    c.agencia = linha.mid(3, 4);
    c.compensacao = linha.mid(8, 3);
    c.numeroCheque = linha.mid(11, 6);
    c.tipificacao = linha.mid(17, 1);
    c.conta = linha.mid(19, 10);
    while (c.conta.size() > 1 && c.conta.startsWith(QLatin1Char('0')))
        c.conta.remove(0, 1);
    return c;
}

} // namespace torka::receivables::receipts
