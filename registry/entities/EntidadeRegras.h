// The entity's own rules, without screen or database: the document check (CPF, the CNPJ in its
// numeric and alphanumeric forms, a foreign document), the phone rule, and the checks an entity
// row passes before it is written, each refusal with its message and the field to focus.
// The screen (TF_Entidade2_Detalhe) shows the refusal; the writer (EntidadeGravacao) relies on
// a row that passed them.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace torka::registry {

// The installation's switches that the entity's checks read (TORKA.CONFIG_TORKA).
struct ConfiguracaoEntidade {
    int codigoPaisEmpresa = 55;            // CODIGO_PAIS_EMPRESA (55 Brazil)
    bool validarCnpjCpf = false;           // validar_cnpj_cpf
    bool controleCnpjTemporario = false;   // UTILIZA_CONTROLE_CNPJ_TEMP
    bool validarInscricaoEstadual = false; // validar_inscricao_estadual
    bool utilizaTelemarketing = false;     // UTILIZA_TELEMARKETING (the phone grid instead of the fields)
    bool obrigatoriedadeTelefone = false;  // OBRIGATORIEDADE_TELEFONE
    bool aprovacaoLimiteCredito = false;   // APROVACAO_LIMITE_CREDITO
    bool utilizaWebserviceCep = false;     // UTILIZA_WEBSERVICE_CEP
    QDate inicioValidaEmail;               // ENTIDADE_INICIO_VALIDA_EMAIL (null: no billing e-mail rule)
    bool validarEnderecoCliente = false;   // VALIDAR_ENDERECO_CLIENTE (clients of other entities at the address)
    // The document's labels and masks: at home (mascara_cnpj, mascara_cpf) and abroad.
    QString mascaraCnpj;
    QString mascaraCpf;
    QString nomenclaturaRegistroExterior;  // NOMENCLATURA_REGISTRO_EXTERIOR
    QString exteriorNomenclaturaFisica;    // EXTERIOR_NOMENCLATURA_FISICA
    QString exteriorMascaraPessoaFisica;   // EXTERIOR_MASCARA_PESSOA_FISICA
    QString exteriorMascaraPessoaJurid;    // EXTERIOR_MASCARA_PESSOA_JURID

    // Reads the switches of the installation on the default database.
    static ConfiguracaoEntidade Le();
};

// How a refusal is shown.
enum class TipoMensagem { Erro, Aviso, Informacao };

// A refused check: its message, how it is shown, the column whose edit takes the focus.
struct Recusa {
    QString mensagem;
    TipoMensagem tipo = TipoMensagem::Erro;
    QString campo;
};

// The row as the checks read it (columns of TORKA_VEN.ENTIDADE).
struct FichaEntidade {
    bool nova = false;          // a new entity (the editor's situacao "N")
    QString tipoEntidade;       // J, F, E
    QString cpfCnpj;
    bool documentoTemporario = false;
    QString rgInscricao;
    bool rgInscricaoNulo = true;
    QString numeroRg;
    QString nome;
    QString cep;
    bool cepNulo = true;
    QString endereco;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString fone;
    QString fax;
    QString celular;
    QString email;
    QDate dataCadastro;
};

// The result of the document check: the message to show (also when the document passes as a
// temporary one), whether it passed, and whether the row is to be marked as holding a
// temporary document (DOCUMENTO_TEMPORARIO := 1).
struct ResultadoDocumento {
    std::optional<Recusa> mensagem;
    bool aprovado = true;
    bool marcaTemporario = false;
};

// The CNPJ check of the database (torka_mat.cnpj: false for an invalid CNPJ).
using ValidadorCnpj = std::function<bool(const QString& cnpj)>;
// The state-registration check (ChecaInscricaoEstadual: 1 is invalid).
using ValidadorInscricao = std::function<int(const QString& inscricao, const QString& uf)>;

// Whether the document is eleven times the same digit (after its mask), which is never a CPF.
bool OnzeDigitosIguais(const QString& documento);

// The document check: only with validar_cnpj_cpf on, in a Brazilian installation, for a
// domestic entity. A CNPJ the database refuses (or 99.999.999/9999-99) is "CNPJ inválido! ",
// passed as a temporary document under UTILIZA_CONTROLE_CNPJ_TEMP; a CPF of wrong check digits
// is "CPF inválido !", passed the same way. Eleven equal digits are refused whatever the row's
// temporary-document mark says; any other document marked temporary passes.
ResultadoDocumento VerificaDocumento(const ConfiguracaoEntidade& cfg, const FichaEntidade& ficha,
                                     const ValidadorCnpj& cnpjValido);

// Kinds of the phone rule.
enum class TipoTelefone { Telefone, Fax, Celular };
// The phone rule: mode 0 for the entity's three fields, mode 1 for the phone grid's number.
// Fewer than 8 characters is too short; 8 or more characters equal to the first one is an
// invalid number (mode 1 only with the phone grid in use).
std::optional<Recusa> VerificaTelefone(const ConfiguracaoEntidade& cfg, const QString& numero, TipoTelefone tipo,
                                       int modo);

// The state-registration check (validar_inscricao_estadual, Brazil): of a legal person only,
// or of a natural person too when somenteJuridica is false (the edit's exit check).
std::optional<Recusa> VerificaInscricaoEstadual(const ConfiguracaoEntidade& cfg, const FichaEntidade& ficha,
                                                const ValidadorInscricao& inscricao, bool somenteJuridica);

// What the row checks need of the database, given by the caller.
struct ConsultasEntidade {
    ValidadorCnpj cnpjValido;
    ValidadorInscricao inscricao;
    // Whether the entity has a client row (the billing e-mail rule).
    std::function<bool()> temCliente;
    // Whether the entity has an e-mail row of type FA.
    std::function<bool()> temEmailFaturamento;
};

// The checks before the row is written, in their order: mandatory phone, the phone rule,
// CEP, address, number, district, city, RG/state registration, the document check, the state
// registration, the city under the credit-approval switch, the RG of a person, the e-mail.
// The first refusal ends them. The document check's temporary mark is written into the ficha,
// and the message of a document passed as temporary is handed to avisoDocumento.
std::optional<Recusa> VerificaAntesGravar(const ConfiguracaoEntidade& cfg, FichaEntidade& ficha,
                                          const ConsultasEntidade& consultas,
                                          const std::function<void(const Recusa&)>& avisoDocumento = {});

// The billing e-mail rule: with ENTIDADE_INICIO_VALIDA_EMAIL set, an entity registered on or
// after it that has a client row needs an e-mail of type FA.
std::optional<Recusa> VerificaEmailFaturamento(const ConfiguracaoEntidade& cfg, const FichaEntidade& ficha,
                                               const ConsultasEntidade& consultas);

} // namespace torka::registry
