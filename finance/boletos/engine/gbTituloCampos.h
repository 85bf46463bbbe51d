// The title model's members by property path ("NossoNumero",
// "Cedente.ContaBancaria.CodigoAgencia", "Sacado.Endereco.CEP", ...): one table that
// the JSON form of a title and the collection-file layouts both read, so a member is
// named the same way wherever a title is written down.
#pragma once

#include "finance/boletos/engine/gbCobranca.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>
#include <variant>

namespace torka::boletos {

// An enumerated member: its value as the index of its member name.
struct TgbEnumerado {
    void* Membro;
    int (*Ler)(const void* membro);
    void (*Escrever)(void* membro, int valor);
    std::span<const QStringView> Nomes;  // member names in declaration order

    int Valor() const { return Ler(Membro); }
    QString Nome() const;
    // Sets the member by name; false when the name is not one of the members.
    bool DefinirPorNome(QStringView nome) const;
};

// Where a path leads in one title.
using TgbReferenciaCampo = std::variant<QString*, DateTime*, Currency*, int*, bool*,
                                        QStringList*, TgbBanco*, TgbEnumerado>;

// How a path reaches its member in any title: looked up once, for a path that is used
// for every title of a file; null for an unknown path.
using TgbAcessoCampo = TgbReferenciaCampo (*)(TgbTitulo&);
TgbAcessoCampo AcessoDoCampo(QStringView caminho);

// The member of that path in the title, or nothing for an unknown path.
std::optional<TgbReferenciaCampo> CampoDoTitulo(TgbTitulo& titulo, QStringView caminho);
// The same for reading: the reference must not be written through.
std::optional<TgbReferenciaCampo> CampoDoTitulo(const TgbTitulo& titulo, QStringView caminho);
// Every path, in the model's order.
QStringList CaminhosDoTitulo();

// Member names of the enumerations, in declaration order.
std::span<const QStringView> NomesTipoOcorrencia();
std::span<const QStringView> NomesEspecieDocumento();
std::span<const QStringView> NomesTipoInscricao();
QString NomeTipoOcorrencia(TTipoOcorrencia valor);

} // namespace torka::boletos
