// The print routines of transit guides and sanitary certificates that the configuration names
// (imprime_guia_transito, imprime_certificado_inspecao). A name is looked up, case-blind, in
// this fixed registry of the library's own routines, never among the program's symbols: a
// name from the database can only choose one of them.
#pragma once

#include <QString>

#include <functional>

namespace torka::edoc::certificados {

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Prints between the dialog's open and close of the job, through its text printer, queries,
// fields and service routines.
using RotinaCertificado = std::function<void(TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo)>;

// The routine of the name; null for an empty name or one the library does not have.
const RotinaCertificado* RotinaDeCertificado(const QString& nome);
// Adds a routine of the library under its name (the installations' forms are built in this way).
void RegistraRotinaCertificado(const QString& nome, RotinaCertificado rotina);
// Takes a name back out (the tests register routines of their own).
void RemoveRotinaCertificado(const QString& nome);

} // namespace torka::edoc::certificados
