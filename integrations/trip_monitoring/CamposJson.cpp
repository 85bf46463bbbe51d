#include "integrations/trip_monitoring/CamposJson.h"


#include <utility>
#include <vector>

namespace torka::integrations {

namespace {

// A parsed JSON value whose object members keep their document order.
struct No {
    enum class Tipo { Objeto, Lista, Escalar } tipo = Tipo::Escalar;
    QString texto;  // scalars: strings unquoted, numbers and literals as written
    std::vector<std::pair<QString, No>> membros;
    std::vector<No> itens;
};

class Leitor {
public:
    explicit Leitor(const QString& t) : t_(t) {}

    std::optional<No> documento()
    {
        auto v = valor();
        brancos();
        if (!v || i_ != t_.size())
            return std::nullopt;
        return v;
    }

private:
    void brancos()
    {
        while (i_ < t_.size() && t_[i_].isSpace())
            ++i_;
    }
    std::optional<QString> texto()
    {
        if (i_ >= t_.size() || t_[i_] != u'"')
            return std::nullopt;
        QString s;
        for (++i_; i_ < t_.size(); ++i_) {
            const QChar c = t_[i_];
            if (c == u'"') {
                ++i_;
                return s;
            }
            if (c != u'\\') {
                s += c;
                continue;
            }
            if (++i_ >= t_.size())
                return std::nullopt;
            switch (t_[i_].unicode()) {
            case 'n': s += u'\n'; break;
            case 't': s += u'\t'; break;
            case 'r': s += u'\r'; break;
            case 'b': s += u'\b'; break;
            case 'f': s += u'\f'; break;
            case 'u': {
                bool ok = false;
                const uint code = t_.mid(i_ + 1, 4).toUInt(&ok, 16);
                if (!ok || i_ + 4 >= t_.size())
                    return std::nullopt;
                s += QChar(char16_t(code));
                i_ += 4;
                break;
            }
            default: s += t_[i_];
            }
        }
        return std::nullopt;
    }
    std::optional<No> valor()
    {
        brancos();
        if (i_ >= t_.size())
            return std::nullopt;
        No n;
        const QChar c = t_[i_];
        if (c == u'{') {
            n.tipo = No::Tipo::Objeto;
            ++i_;
            brancos();
            if (i_ < t_.size() && t_[i_] == u'}') {
                ++i_;
                return n;
            }
            for (;;) {
                brancos();
                auto nome = texto();
                brancos();
                if (!nome || i_ >= t_.size() || t_[i_] != u':')
                    return std::nullopt;
                ++i_;
                auto v = valor();
                if (!v)
                    return std::nullopt;
                n.membros.emplace_back(*nome, std::move(*v));
                brancos();
                if (i_ < t_.size() && t_[i_] == u',') {
                    ++i_;
                    continue;
                }
                if (i_ < t_.size() && t_[i_] == u'}') {
                    ++i_;
                    return n;
                }
                return std::nullopt;
            }
        }
        if (c == u'[') {
            n.tipo = No::Tipo::Lista;
            ++i_;
            brancos();
            if (i_ < t_.size() && t_[i_] == u']') {
                ++i_;
                return n;
            }
            for (;;) {
                auto v = valor();
                if (!v)
                    return std::nullopt;
                n.itens.push_back(std::move(*v));
                brancos();
                if (i_ < t_.size() && t_[i_] == u',') {
                    ++i_;
                    continue;
                }
                if (i_ < t_.size() && t_[i_] == u']') {
                    ++i_;
                    return n;
                }
                return std::nullopt;
            }
        }
        if (c == u'"') {
            auto s = texto();
            if (!s)
                return std::nullopt;
            n.texto = *s;
            return n;
        }
        const qsizetype inicio = i_;
        while (i_ < t_.size() && !t_[i_].isSpace() && t_[i_] != u',' && t_[i_] != u'}' && t_[i_] != u']')
            ++i_;
        n.texto = t_.mid(inicio, i_ - inicio);
        static const QStringList literais{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("null")};
        bool numero = false;
        n.texto.toDouble(&numero);
        if (!numero && !literais.contains(n.texto))
            return std::nullopt;
        return n;
    }

    const QString& t_;
    qsizetype i_ = 0;
};

// Visits the object's members; true once a value was found (in `achado`).
void procura(const No& objeto, const QString& nome, QString& achado)
{
    for (const auto& [membro, valor] : objeto.membros) {
        if (valor.tipo == No::Tipo::Objeto) {
            procura(valor, nome, achado);
        } else if (valor.tipo == No::Tipo::Lista) {
            if (!valor.itens.empty() && valor.itens.front().tipo == No::Tipo::Objeto)
                procura(valor.itens.front(), nome, achado);
        } else {
            const QString aparado = membro.trimmed();
            if (!aparado.isEmpty() && aparado.compare(nome, Qt::CaseInsensitive) == 0) {
                achado = valor.texto;
                return;
            }
        }
        if (!achado.isEmpty())
            return;
    }
}

} // namespace

QString CampoJsonTexto(const QString& json, const QString& nome)
{
    if (nome.isEmpty())
        return {};
    QString ascii = json;
    for (QChar& c : ascii)
        if (c.unicode() > 127)
            c = u'?';
    const auto raiz = Leitor(ascii).documento();
    if (!raiz || raiz->tipo != No::Tipo::Objeto)
        return {};
    QString achado;
    procura(*raiz, nome, achado);
    return achado;
}

std::optional<QString> MembroDoTopo(const QString& json, const QString& nome)
{
    const auto raiz = Leitor(json).documento();
    if (!raiz || raiz->tipo != No::Tipo::Objeto)
        return std::nullopt;
    for (const auto& [membro, valor] : raiz->membros)
        if (membro == nome)
            return valor.tipo == No::Tipo::Escalar ? valor.texto : QString();
    return std::nullopt;
}

} // namespace torka::integrations
