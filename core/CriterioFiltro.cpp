#include "core/CriterioFiltro.h"

#include "core/ClausulasSql.h"
#include "platform/values/Format.h"

namespace torka::sql {

bool CampoDeTexto(db::FieldType tipo)
{
    return tipo == db::FieldType::String || tipo == db::FieldType::Memo || tipo == db::FieldType::Unknown;
}

bool CampoDeData(db::FieldType tipo)
{
    return tipo == db::FieldType::Date || tipo == db::FieldType::DateTime || tipo == db::FieldType::Time;
}

Variant ValorDoCampo(const QString& texto, db::FieldType tipo)
{
    if (CampoDeTexto(tipo))
        return Variant(texto);
    if (CampoDeData(tipo))
        return Variant(StrToDate(texto.trimmed()).datePart());
    if (tipo == db::FieldType::Integer)
        return Variant(static_cast<std::int64_t>(StrToInt(texto)));
    if (tipo == db::FieldType::Boolean)
        return Variant(StrToInt(texto) != 0);
    return Variant(StrToFloat(texto));
}

namespace {

enum class Tipo { Fim, Nome, NomeAspas, Texto, Numero, Simbolo };

struct Token {
    Tipo tipo = Tipo::Fim;
    QString texto;       // the name, the literal's text, the number or the symbol
    qsizetype posicao = 0;
};

class Leitor {
public:
    Leitor(const QString& texto, const std::vector<CampoDaLista>& campos, const QString& prefixo)
        : texto_(texto), campos_(campos), prefixo_(prefixo)
    {
        avanca();
    }

    CriterioLido le()
    {
        if (atual_.tipo == Tipo::Fim)
            return {};
        condicao();
        if (atual_.tipo != Tipo::Fim)
            recusa();
        return std::move(saida_);
    }

private:
    [[noreturn]] void recusa(const QString& motivo = {})
    {
        const QString achado = atual_.tipo == Tipo::Fim ? QStringLiteral("o fim do texto")
                                                        : QStringLiteral("\"%1\"").arg(texto_.mid(atual_.posicao, 30));
        throw ECriterioInvalido(QStringLiteral("Critério inválido na posição %1: %2%3")
                                    .arg(atual_.posicao + 1)
                                    .arg(achado)
                                    .arg(motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'));
    }

    void avanca()
    {
        qsizetype i = pos_;
        while (i < texto_.size() && texto_[i].isSpace())
            ++i;
        atual_ = Token{};
        atual_.posicao = i;
        if (i >= texto_.size()) {
            pos_ = i;
            return;
        }
        const QChar c = texto_[i];
        if (c == u'\'' || c == u'"') {
            QString valor;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= texto_.size()) {
                    pos_ = j;
                    atual_.tipo = Tipo::Texto;
                    recusa(QStringLiteral("aspas sem fechamento"));
                }
                if (texto_[j] == c) {
                    if (j + 1 < texto_.size() && texto_[j + 1] == c) {
                        valor += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                valor += texto_[j++];
            }
            atual_.tipo = c == u'\'' ? Tipo::Texto : Tipo::NomeAspas;
            atual_.texto = valor;
            pos_ = j + 1;
            return;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            while (j < texto_.size() && texto_[j].isDigit())
                ++j;
            if (j + 1 < texto_.size() && texto_[j] == u'.' && texto_[j + 1].isDigit()) {
                ++j;
                while (j < texto_.size() && texto_[j].isDigit())
                    ++j;
            }
            atual_.tipo = Tipo::Numero;
            atual_.texto = texto_.mid(i, j - i);
            pos_ = j;
            return;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < texto_.size() && (texto_[j].isLetterOrNumber() || texto_[j] == u'_' || texto_[j] == u'$' ||
                                         texto_[j] == u'#'))
                ++j;
            atual_.tipo = Tipo::Nome;
            atual_.texto = texto_.mid(i, j - i);
            pos_ = j;
            return;
        }
        static const char* const simbolos[] = {"<>", "!=", "<=", ">=", "=", "<", ">", "(", ")", ",", "-"};
        for (const char* s : simbolos) {
            const QLatin1String simbolo(s);
            if (QStringView(texto_).mid(i).startsWith(simbolo)) {
                atual_.tipo = Tipo::Simbolo;
                atual_.texto = simbolo;
                pos_ = i + simbolo.size();
                return;
            }
        }
        atual_.tipo = Tipo::Simbolo;
        atual_.texto = c;
        pos_ = i + 1;
        recusa();
    }

    bool palavra(const char* p) const
    {
        return atual_.tipo == Tipo::Nome && atual_.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool simbolo(const char* s) const { return atual_.tipo == Tipo::Simbolo && atual_.texto == QLatin1String(s); }
    void exige(const char* s)
    {
        if (!simbolo(s))
            recusa(QStringLiteral("esperado \"%1\"").arg(QLatin1String(s)));
        avanca();
    }

    void condicao()
    {
        termo();
        while (palavra("OR")) {
            saida_.sql += QLatin1String(" OR ");
            avanca();
            termo();
        }
    }

    void termo()
    {
        fator();
        while (palavra("AND")) {
            saida_.sql += QLatin1String(" AND ");
            avanca();
            fator();
        }
    }

    void fator()
    {
        if (palavra("NOT")) {
            saida_.sql += QLatin1String("NOT ");
            avanca();
            fator();
            return;
        }
        if (simbolo("(")) {
            saida_.sql += u'(';
            avanca();
            condicao();
            exige(")");
            saida_.sql += u')';
            return;
        }
        comparacao();
    }

    const CampoDaLista& campo()
    {
        if (atual_.tipo == Tipo::Nome || atual_.tipo == Tipo::NomeAspas) {
            for (const CampoDaLista& c : campos_)
                if (c.nome.compare(atual_.texto, Qt::CaseInsensitive) == 0) {
                    avanca();
                    return c;
                }
            recusa(QStringLiteral("não é um campo da lista"));
        }
        recusa(QStringLiteral("esperado um campo da lista"));
    }

    void comparacao()
    {
        const CampoDaLista& c = campo();
        saida_.sql += Identificador(c.nome);
        bool negado = false;
        if (palavra("NOT")) {
            negado = true;
            avanca();
        }
        if (palavra("LIKE")) {
            avanca();
            saida_.sql += negado ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ");
            // A pattern is text whatever the field's class.
            valor(CampoDaLista{c.nome, db::FieldType::String});
        } else if (palavra("BETWEEN")) {
            avanca();
            saida_.sql += negado ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ");
            valor(c);
            if (!palavra("AND"))
                recusa(QStringLiteral("esperado AND"));
            avanca();
            saida_.sql += QLatin1String(" AND ");
            valor(c);
        } else if (palavra("IN")) {
            avanca();
            saida_.sql += negado ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
            exige("(");
            valor(c);
            while (simbolo(",")) {
                avanca();
                saida_.sql += QLatin1String(", ");
                valor(c);
            }
            exige(")");
            saida_.sql += u')';
        } else if (!negado && palavra("IS")) {
            avanca();
            bool naoNulo = false;
            if (palavra("NOT")) {
                naoNulo = true;
                avanca();
            }
            if (!palavra("NULL"))
                recusa(QStringLiteral("esperado NULL"));
            avanca();
            saida_.sql += naoNulo ? QLatin1String(" IS NOT NULL") : QLatin1String(" IS NULL");
        } else if (!negado && atual_.tipo == Tipo::Simbolo &&
                   (simbolo("=") || simbolo("<>") || simbolo("!=") || simbolo("<") || simbolo(">") ||
                    simbolo("<=") || simbolo(">="))) {
            saida_.sql += u' ' + (simbolo("!=") ? QStringLiteral("<>") : atual_.texto) + u' ';
            avanca();
            valor(c);
        } else {
            recusa(QStringLiteral("esperado um operador"));
        }
    }

    void valor(const CampoDaLista& c)
    {
        const qsizetype inicio = atual_.posicao;
        QString texto;
        bool deData = false;
        if (atual_.tipo == Tipo::Texto) {
            texto = atual_.texto;
            avanca();
        } else if (atual_.tipo == Tipo::Numero) {
            texto = atual_.texto;
            avanca();
        } else if (simbolo("-")) {
            avanca();
            if (atual_.tipo != Tipo::Numero)
                recusa(QStringLiteral("esperado um número"));
            texto = u'-' + atual_.texto;
            avanca();
        } else if (palavra("TO_DATE")) {
            avanca();
            exige("(");
            if (atual_.tipo != Tipo::Texto)
                recusa(QStringLiteral("esperada uma data entre aspas"));
            texto = atual_.texto;
            avanca();
            if (simbolo(",")) {
                avanca();
                if (atual_.tipo != Tipo::Texto)
                    recusa(QStringLiteral("esperado o formato entre aspas"));
                avanca();
            }
            exige(")");
            deData = true;
        } else {
            recusa(QStringLiteral("esperado um valor"));
        }
        Variant v;
        try {
            v = ValorDoCampo(texto, deData && !CampoDeData(c.tipo) ? db::FieldType::Date : c.tipo);
        } catch (const EConvertError& erro) {
            atual_.posicao = inicio;
            recusa(erro.Message());
        }
        const QString nome = prefixo_ + QString::number(saida_.parametros.size() + 1);
        saida_.parametros.push_back({nome, v});
        saida_.sql += u':' + nome;
    }

    const QString& texto_;
    const std::vector<CampoDaLista>& campos_;
    QString prefixo_;
    qsizetype pos_ = 0;
    Token atual_;
    CriterioLido saida_;
};

} // namespace

CriterioLido LeCriterio(const QString& texto, const std::vector<CampoDaLista>& campos, const QString& prefixo)
{
    return Leitor(texto, campos, prefixo).le();
}

} // namespace torka::sql
