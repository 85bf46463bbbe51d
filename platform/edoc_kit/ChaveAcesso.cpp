#include "platform/edoc_kit/ChaveAcesso.h"

#include <algorithm>

namespace torka::edoc_kit {

int DigitoChaveAcesso(const QString& digitos43)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos43.size() - 1; i >= 0; --i) {
        soma += digitos43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString ChaveNaForma(const QString& chave, int tpEmis)
{
    if (chave.size() != 44 || tpEmis < 1 || tpEmis > 9
        || !std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.isDigit(); }))
        return chave;
    QString nova = chave.left(43);
    nova[34] = QChar(u'0' + tpEmis);
    return nova + QString::number(DigitoChaveAcesso(nova));
}

QString ConfereChaveAcesso(const QString& chave, const PartesChave& p)
{
    if (chave.size() != 44 || !std::all_of(chave.begin(), chave.end(), [](QChar c) { return c.isDigit(); }))
        return QStringLiteral("a chave de acesso \"%1\" não tem 44 dígitos").arg(chave);
    const QString digito = QString::number(DigitoChaveAcesso(chave.left(43)));
    if (chave.right(1) != digito)
        return QStringLiteral("o dígito da chave de acesso deveria ser %1").arg(digito);
    struct Trecho {
        const QString& valor;
        int inicio, tamanho;
        const char* nome;
    };
    const Trecho trechos[] = {{p.cUF, 0, 2, "UF"},        {p.aamm, 2, 4, "ano e mês"}, {p.documento, 6, 14, "CNPJ/CPF"},
                              {p.modelo, 20, 2, "modelo"}, {p.serie, 22, 3, "série"},   {p.numero, 25, 9, "número"},
                              {p.tpEmis, 34, 1, "tipo de emissão"}, {p.codigo, 35, 8, "código numérico"},
                              {p.dv, 43, 1, "dígito"}};
    for (const Trecho& t : trechos) {
        if (t.valor.isEmpty())
            continue;
        if (t.valor.size() > t.tamanho)
            return QStringLiteral("%1 \"%2\" não cabe na chave de acesso").arg(QString::fromUtf8(t.nome), t.valor);
        const QString esperado = t.valor.rightJustified(t.tamanho, u'0');
        if (chave.mid(t.inicio, t.tamanho) != esperado)
            return QStringLiteral("a chave de acesso não confere com %1 (%2)").arg(QString::fromUtf8(t.nome), t.valor);
    }
    return {};
}

} // namespace torka::edoc_kit
