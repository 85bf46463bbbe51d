#include "integrations/trip_monitoring/CamposJson.h"

#include "integrations/console/LeituraJson.h"

namespace torka::integrations {

namespace {

using Tipo = ValorOrdenado::Tipo;

// Visits the object's members; stops once a value was found (in `achado`). The
// reader bounds the nesting, so the recursion is bounded too.
void procura(const ValorOrdenado& objeto, const QString& nome, QString& achado)
{
    for (const auto& [membro, valor] : objeto.membros) {
        if (valor.tipo == Tipo::Objeto) {
            procura(valor, nome, achado);
        } else if (valor.tipo == Tipo::Lista) {
            if (!valor.itens.empty() && valor.itens.front().tipo == Tipo::Objeto)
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
    const auto raiz = LeJsonOrdenado(ascii);
    if (!raiz || raiz->tipo != Tipo::Objeto)
        return {};
    QString achado;
    procura(*raiz, nome, achado);
    return achado;
}

std::optional<QString> MembroDoTopo(const QString& json, const QString& nome)
{
    const auto raiz = LeJsonOrdenado(json);
    if (!raiz || raiz->tipo != Tipo::Objeto)
        return std::nullopt;
    for (const auto& [membro, valor] : raiz->membros)
        if (membro == nome)
            return valor.tipo == Tipo::Escalar ? valor.texto : QString();
    return std::nullopt;
}

} // namespace torka::integrations
