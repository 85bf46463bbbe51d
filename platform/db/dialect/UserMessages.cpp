#include "platform/db/dialect/UserMessages.h"

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace torka::db::oracle {

namespace {

struct Translation {
    const char* english;     // a regular expression over the message's text, to its line's end
    const char* portuguese;  // %1, %2: the expression's captures
};

// The messages a statement of the programs can meet at work, in the engine's words.
constexpr Translation kTranslations[] = {
    {R"re(unique constraint \((.*)\) violated)re", "já existe um registro com esta chave (restrição %1)"},
    {R"(resource busy and acquire with NOWAIT specified or timeout expired)",
     "o registro está em uso por outra estação e a espera terminou; tente novamente"},
    {R"re(resource busy)re", "o registro está em uso por outra estação; tente novamente"},
    {R"re("(.*)": invalid identifier)re", "\"%1\": identificador inválido"},
    {R"re(table or view does not exist)re", "a tabela ou visão não existe"},
    {R"re(table or view (.*) does not exist)re", "a tabela ou visão %1 não existe"},
    {R"re(cannot insert NULL into \((.*)\))re", "o campo (%1) não pode ficar vazio"},
    {R"re(check constraint \((.*)\) violated)re", "a restrição de verificação (%1) foi violada"},
    {R"(integrity constraint violated - parent key not found)",
     "restrição de integridade violada: o registro a que este se refere não existe"},
    {R"(integrity constraint violated - child record found)",
     "restrição de integridade violada: há registros que dependem deste"},
    {R"re(value too large for column (.*))re", "valor grande demais para a coluna %1"},
    {R"re(no data found)re", "nenhum dado encontrado"},
    {R"re(exact fetch returns more than requested number of rows)re", "a consulta retornou mais de uma linha"},
    {R"re(not all variables bound)re", "nem todas as variáveis do comando receberam valor"},
    {R"re(invalid number)re", "número inválido"},
    {R"re(insufficient privileges)re", "privilégios insuficientes"},
    {R"re(invalid username/password; logon denied)re", "usuário ou senha inválidos; acesso negado"},
    {R"re(missing or invalid password\(s\))re", "senha ausente ou inválida"},
    {R"(sequence CURRVAL is not yet defined in this session)",
     "o valor corrente (CURRVAL) da sequência ainda não foi definido nesta sessão"},
    {R"re(sequence does not exist)re", "a sequência não existe"},
    {R"re(divisor is equal to zero)re", "divisão por zero"},
    {R"re(argument is out of range)re", "argumento fora dos limites"},
    {R"re(not a valid month)re", "mês inválido"},
    {R"re(date not valid for month specified)re", "data inválida para o mês"},
    {R"re(day of month must be between 1 and last day of month)re", "o dia deve estar entre 1 e o último dia do mês"},
    {R"re(date format not recognized)re", "formato de data não reconhecido"},
    {R"(date format picture ends before converting entire input string)",
     "o formato da data termina antes do fim do texto convertido"},
    {R"(a non-numeric character was found where a numeric was expected)",
     "um caractere não numérico foi encontrado onde se esperava um número"},
    {R"re(inconsistent datatypes: expected (\w+) got (\w+))re", "tipos de dados incompatíveis: esperado %1, encontrado %2"},
    {R"(connection description for remote database not found)",
     "a descrição da conexão com o banco de dados remoto não foi encontrada"},
    {R"re(invalid SQL statement)re", "comando SQL inválido"},
    {R"re(SQL command not properly ended(.*))re", "comando SQL terminado de forma incorreta%1"},
    {R"re(missing expression)re", "falta uma expressão no comando SQL"},
    {R"re(missing right parenthesis)re", "falta fechar um parêntese no comando SQL"},
    {R"re(FROM keyword not found where expected)re", "falta a palavra FROM no comando SQL"},
    {R"re(statement nested too deeply(.*))re", "comando SQL aninhado em níveis demais%1"},
    // The stand-in's own limits: an Oracle feature it does not run.
    {R"re((.+?) (?:is|are) not supported(.*))re", "recurso do Oracle não suportado pelo banco de dados local: %1%2"},
    {R"re((.+?) is supported (.*))re", "recurso do Oracle aceito pelo banco de dados local apenas assim: %1 %2"},
};

// The stand-in's names of the Oracle features it does not run, as the clerk reads them.
constexpr std::pair<const char*, const char*> kFeatures[] = {
    {"KEEP/WITHIN GROUP aggregates", "agregações KEEP/WITHIN GROUP"},
    {"window frames (ROWS/RANGE)", "janelas ROWS/RANGE de funções analíticas"},
    {"hierarchical queries (CONNECT BY)", "consultas hierárquicas (CONNECT BY)"},
    {"hierarchical queries (PRIOR, CONNECT BY)", "consultas hierárquicas (PRIOR, CONNECT BY)"},
    {"LEVEL (hierarchical queries)", "LEVEL (consultas hierárquicas)"},
    {"comparisons with ANY/SOME/ALL", "comparações com ANY/SOME/ALL"},
    {"function-based indexes", "índices sobre funções"},
    {"TABLE() collections", "coleções TABLE()"},
    {"INTERVAL literals", "literais INTERVAL"},
    {"WITH (subquery factoring)", "WITH (subconsultas nomeadas)"},
    {"more than one ROWNUM condition", "mais de uma condição sobre ROWNUM"},
    {"SET ROLE with several roles", "SET ROLE com vários papéis"},
    {"UPDATE SET (columns) = (subquery)", "UPDATE SET (colunas) = (subconsulta)"},
    {"outer join (+) where every table is outer-joined", "junção externa (+) em que todas as tabelas são externas"},
    {"outer join (+) on a column without its table's name or alias",
     "junção externa (+) numa coluna sem o nome ou apelido da sua tabela"},
};

QString featureInPortuguese(const QString& feature)
{
    for (const auto& [english, portuguese] : kFeatures)
        if (feature == QLatin1String(english))
            return QString::fromUtf8(portuguese);
    return feature;
}

struct Compiled {
    QRegularExpression expression;
    QString portuguese;
};

const std::vector<Compiled>& compiled()
{
    static const std::vector<Compiled> table = [] {
        std::vector<Compiled> t;
        for (const Translation& r : kTranslations)
            t.push_back({QRegularExpression(QStringLiteral("^") + QString::fromUtf8(r.english) + QStringLiteral("$")),
                         QString::fromUtf8(r.portuguese)});
        return t;
    }();
    return table;
}

// The parser's place of a refusal: " near 'X'" or " near end of statement".
QString placeInPortuguese(QString text)
{
    static const QRegularExpression end(QStringLiteral(" near end of statement"));
    static const QRegularExpression near(QStringLiteral(" near '"));
    text.replace(end, QStringLiteral(" no fim do comando"));
    text.replace(near, QStringLiteral(" perto de '"));
    return text;
}

// The Portuguese of one message (the text after its code, to the line's end), or the text.
QString translated(const QString& message)
{
    for (const Compiled& c : compiled()) {
        const QRegularExpressionMatch m = c.expression.match(message);
        if (!m.hasMatch())
            continue;
        QString text = c.portuguese;
        const bool feature = c.portuguese.startsWith(QLatin1String("recurso do Oracle"));
        for (int i = 1; i <= m.lastCapturedIndex() && i <= 2; ++i) {
            const QString part = i == 1 && feature ? featureInPortuguese(m.captured(i)) : m.captured(i);
            text.replace(QStringLiteral("%") + QString::number(i), placeInPortuguese(part));
        }
        return text;
    }
    return message;
}

} // namespace

QString MessageInPortuguese(const QString& text)
{
    // Each line on its own: a screen quotes a message after its own words ("Título 30003: ...").
    static const QRegularExpression coded(QStringLiteral("ORA-(\\d{5}): (.*)$"));
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        const QRegularExpressionMatch m = coded.match(line);
        if (m.hasMatch()) {
            const int code = m.captured(1).toInt();
            if (code >= 20000 && code <= 20999)
                continue;
            line = line.left(m.capturedStart(2)) + translated(m.captured(2));
            continue;
        }
        // A bare message, the line's last part after a screen's "...: ".
        const qsizetype colon = line.lastIndexOf(QStringLiteral(": "));
        const qsizetype start = colon < 0 ? 0 : colon + 2;
        const QString tail = line.mid(start);
        const QString portuguese = translated(tail);
        if (portuguese != tail)
            line = line.left(start) + portuguese;
    }
    return lines.join(u'\n');
}

} // namespace torka::db::oracle
