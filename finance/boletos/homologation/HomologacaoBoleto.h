// Change control of a bank account's boleto settings for a collection species. A pair
// (species, account) with a row in TORKA_FIN.HOMOLOGACAO_BOLETO is either under
// homologation (HOMOLOGADO 0 or NULL: every boleto stores a fresh key of the settings)
// or homologated (every boleto rebuilds the key from the settings in force and compares
// it, part by part, with the stored one).
//
// The key is the 58 settings of the table in HomologacaoBoleto.cpp. It is stored as
//     "1$" <HMAC-SHA256 in hex> "$" <parts>
// where every part has "%" and "|" escaped before the parts are joined with "|", so a "|"
// inside a value (an observation, say) can never shift the parts after it; the MAC, keyed
// with the installation's setting (ChaveHomologacaoBoleto), makes a key altered in the
// database read as invalid instead of as a set of harmless values. Line breaks are
// dropped from every part: a setting typed again with other line breaks is the same.
//
// Only layout version 1 exists: a homologation row of any other version is refused with
// an error, in either state, instead of storing or comparing nothing.
//
// The divergences a check finds are returned, not written: the caller stops the boleto
// and, after its own work is rolled back, records them under a check number of their own
// (GravaDivergencias), so that one user's check never erases or reads another's rows.
#pragma once

#include "platform/values/Exceptions.h"
#include "platform/values/Variant.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace torka::db {
class Query;
}

namespace torka::boletos::homologacao {

inline constexpr int PartesDaChave = 58;

// The label written to CAMPO_ALTERADO for a part (position from 1).
QString RotuloDaParte(int posicao);

// What a run keeps for the checks of all its titles: the sealing key and the connected user,
// read by the first check that needs them, and the checks' statements, prepared once.
struct MemoriaVerificacao {
    MemoriaVerificacao();
    ~MemoriaVerificacao();
    MemoriaVerificacao(const MemoriaVerificacao&) = delete;
    MemoriaVerificacao& operator=(const MemoriaVerificacao&) = delete;
    std::optional<QByteArray> Chave;
    std::optional<QString> Usuario;
    std::unordered_map<QString, std::unique_ptr<db::Query>> Consultas;
    // The parts last sealed and their sealed keys, a few: the titles of an account share
    // their parts, and a run's titles come from a few accounts.
    std::vector<std::pair<QStringList, QString>> Seladas;
};

// What the key is built from: the title's boleto row and the front's values.
struct FontesChave {
    // A column of the boleto row by name (NULL for one it does not have).
    std::function<Variant(const QString& coluna)> Boleto;
    Variant ImprimeComprovanteEntrega;   // financial parameters
    Variant DescontoAbatimentoBoleto;    // sales parameters
    QString ObservacaoBoleto;            // V_ObservacaoBoleto
    QString PostoAgencia;                // V_PostoAgencia
    QString DadosAgenciaBoleto;          // V_DadosAgenciaBoleto: six values joined by "|"
    // The run's (not owned); none: everything is read and prepared for this check alone.
    MemoriaVerificacao* Memoria = nullptr;
};

// The 58 parts, in order, line breaks removed.
QStringList MontaChaveHomologacao(const FontesChave& fontes);

// The stored form of the parts, sealed with key.
QString SelaChave(const QStringList& partes, const QByteArray& chave);

struct ChaveAberta {
    bool Valida = false;      // layout "1", MAC right
    QStringList Partes;       // when valid
};
ChaveAberta AbreChave(const QString& armazenada, const QByteArray& chave);

struct Divergencia {
    QString CampoAlterado, ValorAntigo, ValorNovo;
    bool operator==(const Divergencia&) const = default;
};

inline const QString CampoQuantidadePartes =
    QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE");
inline const QString CampoChaveInvalida = QStringLiteral("CHAVE DE HOMOLOGAÇÃO INVÁLIDA OU ALTERADA");

// The stored key against the key of the settings in force: a row per differing part;
// one row of CampoQuantidadePartes when the counts differ; one row of
// CampoChaveInvalida when the stored key is empty, not sealed or its seal is wrong.
std::vector<Divergencia> ComparaChaveHomologacao(const QString& armazenada, const QStringList& novas,
                                                 const QByteArray& chave);

enum class SituacaoHomologacao { SemHomologacao, EmHomologacao, Homologada };

struct ResultadoVerificacao {
    SituacaoHomologacao Situacao = SituacaoHomologacao::SemHomologacao;
    double ContaCorrente = 0, EspecieCobranca = 0, Titulo = 0;
    std::vector<Divergencia> Divergencias;
};

// The check for one title's boleto, on the database "Data_Base" and inside the caller's
// transaction: under homologation it stores the sealed key and a history row; once
// homologated it only compares. Raises torka::Exception for a version other than 1.
ResultadoVerificacao VerificaDivergenciaHomologacao(const FontesChave& fontes);

// Writes the divergences of a check under a new check number and returns it (0 when
// there are none).
double GravaDivergencias(const ResultadoVerificacao& resultado);
// Whether the check of that number recorded any divergence.
bool ExisteDivergenciaHomologacao(double idVerificacao);

inline const QString MensagemEmHomologacao = QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!");
inline const QString MensagemQuantidadePartes =
    QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!");
inline const QString MensagemChaveInvalida =
    QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");

// Raised by the boleto run for a title whose homologated settings changed.
class EDivergenciaHomologacao : public Exception {
public:
    explicit EDivergenciaHomologacao(ResultadoVerificacao r)
        : Exception(MensagemChaveInvalida), Resultado(std::move(r)) {}
    ResultadoVerificacao Resultado;
};

} // namespace torka::boletos::homologacao
