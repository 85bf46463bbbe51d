#include "core/forms/PesquisaSql.h"

#include "core/ClausulasSql.h"
#include "platform/values/Exceptions.h"

namespace torka::forms {

namespace {

struct Modo {
    const char* nome;
    const char* antes;   // LIKE pattern around the value; nullptr: a plain comparison
    const char* depois;
};

const Modo kModos[] = {
    {"Iniciado", "", "%"}, {"Finalizado", "%", ""}, {"Contendo", "%", "%"},
    {"=", nullptr, nullptr}, {"<", nullptr, nullptr}, {"<=", nullptr, nullptr},
    {">", nullptr, nullptr}, {">=", nullptr, nullptr}, {"<>", nullptr, nullptr},
};

// Trims blanks and control characters at both ends.
QString SemBrancos(const QString& texto) {
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 32) ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32) --fim;
    return texto.mid(inicio, fim - inicio);
}

} // namespace

const QStringList& ModosPesquisa() {
    static const QStringList nomes = [] {
        QStringList n;
        for (const Modo& m : kModos) n << QLatin1String(m.nome);
        return n;
    }();
    return nomes;
}

QStringList EnvolvePesquisa(const QString& sql, const QString& ordem) {
    QStringList linhas = sql::EnvolveSelect(sql).split(u'\n');
    linhas << sql::kMarcaWhere << sql::kMarcaOrderBy;
    if (!ordem.trimmed().isEmpty()) linhas << QStringLiteral("ORDER BY ") + sql::Identificador(ordem.trimmed());
    return linhas;
}

PredicadoPesquisa MontaPredicado(const QString& operador, const QString& valor) {
    const QString parametro = u':' + kParametroPesquisa;
    const QString limpo = SemBrancos(valor);
    for (const Modo& m : kModos) {
        if (operador != QLatin1String(m.nome)) continue;
        if (m.antes)
            return {QStringLiteral(" LIKE ") + parametro, QLatin1String(m.antes) + limpo + QLatin1String(m.depois)};
        return {u' ' + operador + u' ' + parametro, limpo};
    }
    throw torka::Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
}

QString ExpressaoColuna(const QString& coluna, CaixaPesquisa caixa) {
    const QString nome = sql::Identificador(coluna);
    switch (caixa) {
    case CaixaPesquisa::Maiusculas: return QStringLiteral("Upper(") + nome + u')';
    case CaixaPesquisa::Minusculas: return QStringLiteral("Lower(") + nome + u')';
    case CaixaPesquisa::Identico: break;
    }
    return nome;
}

QString TextoNaCaixa(const QString& texto, CaixaPesquisa caixa) {
    switch (caixa) {
    case CaixaPesquisa::Maiusculas: return texto.toUpper();
    case CaixaPesquisa::Minusculas: return texto.toLower();
    case CaixaPesquisa::Identico: break;
    }
    return texto;
}

CondicaoPesquisa MontaCondicaoPesquisa(const QString& coluna, const QString& operador, const QString& texto,
                                       CaixaPesquisa caixa) {
    const PredicadoPesquisa p = MontaPredicado(operador, TextoNaCaixa(texto, caixa));
    return {QStringLiteral("WHERE ") + ExpressaoColuna(coluna, caixa) + p.sql, p.valor};
}

QStringList TrocaCondicaoPesquisa(QStringList linhas, const QString& linhaWhere) {
    const QStringList ordem = sql::CortaOrderBy(linhas);
    sql::CortaWhere(linhas);
    linhas << sql::kMarcaWhere << linhaWhere;
    return linhas + (ordem.isEmpty() ? QStringList{sql::kMarcaOrderBy} : ordem);
}

QStringList TrocaOrdemPesquisa(QStringList linhas, const QString& coluna) {
    sql::TrocaOrderBy(linhas, sql::Identificador(coluna));
    return linhas;
}

} // namespace torka::forms
