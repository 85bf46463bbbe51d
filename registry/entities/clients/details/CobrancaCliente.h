// The client's credit occurrences, collection kinds and collection instructions: the rows'
// defaults, the checks before a row is posted and the rules of their buttons. Every write runs
// at once inside the entity editor's transaction, the files attached to an occurrence too.
#pragma once

#include "registry/entities/clients/details/FilhaCliente.h"

#include <QString>

namespace torka::registry {

// The source of an occurrence spelled out ("E" Serasa ... "B" SCPC Boa Vista; empty for others).
QString DescricaoTipoConsulta(const QString& tipo);

class OcorrenciasCliente {
public:
    explicit OcorrenciasCliente(CadastroEntidade& entidade);

    // The history of an occurrence that came from the taxpayer query ("Z") is read-only.
    bool HistoricoEditavel() const;
    // Deletes the current occurrence after the question; one of type "Z" is refused.
    void Exclui();
    // Saves the occurrence, then asks for a file and stores its bytes and its name (without
    // folder) in the occurrence; a cancelled dialog keeps the stored name. The row goes back
    // into editing.
    void AnexaArquivo();
    // Writes the current occurrence's file into the private folder and opens it (the platform's
    // open, only of the file written); "Não há aquivo em anexo! Verifique." without one.
    void AbreAnexo();

    FilhaCliente lista;

private:
    void antesGravar();
};

class EspeciesCobrancaCliente {
public:
    explicit EspeciesCobrancaCliente(CadastroEntidade& entidade);
    // Deletes the current kind after the question.
    void Exclui();
    // The kind's description and collection type after its code was typed.
    void EspecieSaida();

    FilhaCliente lista;

private:
    void antesGravar();
};

class InstrucoesCliente {
public:
    explicit InstrucoesCliente(CadastroEntidade& entidade);
    // Fills the instruction's description; answers whether its complement may be typed (the
    // instruction's TIPO_COMPLEMENTO is not "V").
    bool InstrucaoSaida();
    void Exclui();

    FilhaCliente lista;
};

} // namespace torka::registry
