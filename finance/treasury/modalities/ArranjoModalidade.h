// The arrangement of a bank tab of the modality screen for the paying bank and the
// modality code of the row (MostraPaginaModalidade): which sub-page of the bank's page
// control shows, which panels and labels show, which fields and choice items are
// enabled, the captions, and the columns written. It reads only what it is given and
// touches no widget: the screen applies the result to its controls, a test reads it.
//
// Codes are compared as whole codes ("1" is not in "01, 10"); the paying bank as a
// number (33 and "033" are the same bank).
#pragma once

#include "finance/treasury/modalities/Arranjo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace torka::modalidades {

// The supplier-bank exits an arrangement names in saidas: an account page's bank (its
// name into BANCO_CREDITO) or a boleto page's bank (its default bar-code type).
enum class SaidaBanco { Nenhuma, Conta, Boleto };
SaidaBanco TipoSaidaBanco(const QString& saida);

// The arrangement of the bank's tab. A bank without one gives arranjado = false.
Arranjo ArranjaModalidade(const ContextoArranjo& contexto);

// HSBC's tab, arranged by its selector and by the opening (the page arrangement leaves it
// alone): the account or boleto page of the code with its caption, the agency and account
// that the form types, and the tax payment code only for "34".
Arranjo ArranjaHsbc(const ContextoArranjo& contexto);

// The tax page of Banrisul, Sofisa or SICOOB and the controls its arrangement names: the
// reference label and edit, the payment code label, edit, search button and description,
// the exercise label and edit. Empty for the other banks.
struct ControlesTributoLista {
    QString pagina;
    QString rotuloReferencia, referencia, rotuloCodigo, codigo, botaoCodigo, descricaoCodigo;
    QString rotuloExercicio, exercicio;
};
ControlesTributoLista TributoDaLista(int banco);

// Whether the arrangement may write into the row: not while browsing, and not when the
// screen opens a stored row.
bool ArranjoGravaNaLinha(const ContextoArranjo& contexto);
// The writes of an arrangement that may go into the row (ArranjoGravaNaLinha); the
// insert-only ones only while inserting.
std::vector<EscritaArranjo> EscritasPermitidas(const Arranjo& arranjo, const ContextoArranjo& contexto);

// The defaults a row takes from the current title, in order: the favoured name and
// document from the title's supplier where the paying bank's tab has a place for them;
// Itaú's drawer from the favoured party and its payer from the title's local company; the
// title's own favoured party with its account, over what the supplier gave; and last the
// name and document emptied where the tab does not show them. Only empty columns are
// filled, except by the favoured party. inserindo: the row is new; otherwise only Itaú's
// drawer and payer are filled in (the caller never asks for a stored row being opened).
// visivel answers a control's own visibility flag (a tab by its tab); valor reads the
// row's column as text; empresa the local company (nullopt: not found).
struct FornecedorDoTitulo {
    QString razaoSocial;  // RAZAO_SOCIAL_FORNECEDOR
    QString tipoPessoa;   // TIPO_PESSOA_FORNECEDOR
    QString cgc;          // CGC_FORNECEDOR
    double codigoFavorecido = 0;  // CODIGO_FAVORECIDO (0: none)
    QString razaoFavorecido;      // RAZAO_FAVORECIDO
    QString cgcFavorecido;        // CGC_FAVORECIDO
    QString bancoFavorecido;      // CODIGO_BANCO_FAVORECIDO_CCE
    QString agenciaFavorecido;    // AGENCIA_FAVORECIDO_CCE
    QString digitoAgenciaFavorecido;  // DIGITO_AGENCIA_CCE
    QString contaFavorecido;      // CONTA_FAVORECIDO_CCE
    QString digitoContaFavorecido;    // DIGITO_CONTA_FAVORECIDO_CCE
};
struct EmpresaDoTitulo {
    QString razaoSocial;
    QString tipoPessoa;
    QString cgc;
};
std::vector<EscritaArranjo> DefaultsDoTitulo(int banco, const QString& leiaute, bool inserindo, const FornecedorDoTitulo& fornecedor,
                                             const std::function<bool(const QString&)>& visivel,
                                             const std::function<QString(const QString&)>& valor,
                                             const std::function<std::optional<EmpresaDoTitulo>()>& empresa = {});

// Whether code is one of the whole codes of the list.
bool CodigoEm(const QString& codigo, std::initializer_list<const char*> codigos);

// The banks with an arrangement and the codes their tables list (every pair of the
// case tables; Bradesco 237 twice, by layout).
struct CodigosDoBanco {
    int banco;
    QString leiaute;
    QStringList codigos;
};
const std::vector<CodigosDoBanco>& CodigosArranjados();

} // namespace torka::modalidades
