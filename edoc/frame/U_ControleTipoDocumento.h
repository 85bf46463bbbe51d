// The e-document frame: what the rest of the library drives an e-document manager through,
// without knowing whether the company works through the outside e-document server (the
// server-mode manager TF_eDoc, MENSAGEIRO "M") or through the e-document kit in process
// (TF_eDoc_Nativo, any other value).
//
// The frame knows neither manager: each back-end installs the constructor of its screen at
// the library's start (InstalaGerenciadorServidor, InstalaGerenciadorNativo), the factory
// calls the one the company's MENSAGEIRO chooses. The screens it creates belong to the
// frame, as they belonged to the application object: a caller's Tela refers to a screen
// and does not own it; LiberaGerenciadoresEdoc frees them all at unload.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace torka::db {
class Query;
}

namespace torka::edoc {

// The result of the NF-e entry of a manager, and one document of a batch inside it.
struct TNFe {
    int id_nota = 0;
    QStringList NFe;              // the document's TX2 lines
    QString chave_acesso;         // 44 digits
    QString descricaoFormaEmissao;
    QString situacao;             // the state letter ("D", "P", "A", "C", "G", "E", "X")
    QString descricao_situacao;
};

// The manager interface {1851FACA-EBFC-4AA1-AF01-9E543CEF22BA}; its operations in slot order.
class IImplementsEdoc {
public:
    virtual ~IImplementsEdoc() = default;
    virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                  int pCodigoEmpresa) = 0;
    virtual void gerenciarRomaneio() = 0;
    virtual void gerenciarCTe() = 0;
    virtual void gerenciarMDFe() = 0;
    virtual void gerenciarViagem() = 0;
    virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
    virtual void fncSetIdentificador(const QString& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    // The screen's query of the selection; it belongs to the screen.
    virtual db::Query* selecionarNFe() = 0;
    virtual db::Query* selecionarCTe() = 0;
};

// The correction-letter list interface {2C6623DF-04D4-4E1C-AFF0-FC16BC123C9B}, slot order.
class IImplementsCCe {
public:
    virtual ~IImplementsCCe() = default;
    virtual void gerenciarCCE(int id_nota_fiscal, short& qtdeCCe) = 0;
    virtual void enviarCCE(void* Sender) = 0;
    virtual void enviarCCE(double idCTeCCe, QString& vMensagem, bool& vErro) = 0;
    virtual void EnviarXMLCCeDestinatario(bool reenviandoEmail) = 0;
    virtual void SetParametroMensageiro(const QString& vparam) = 0;
};

// The settings of the company loaded last. The certificate's password is not kept: the kit
// asks SenhaCertificadoEdoc for it when it configures a component.
struct TParametrosEdoc {
    QString MENSAGEIRO;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString arquivo_logo;
    double empresa = 0;  // the company the values belong to
};
extern TParametrosEdoc ParametrosEdoc;

// Runs the settings query for the company and stores its values in ParametrosEdoc (all
// empty when the company has no row). Database errors propagate.
void CarregaParametrosEdoc(double CodigoEmpresa);
// The company's MENSAGEIRO through the same query, empty without a row; ParametrosEdoc is
// not touched.
void CarregaConfiguracaoEdoc(int CodigoEmpresa, QString& Mensageiro);
// The certificate's password of the company loaded last, unsealed for the caller that
// configures a component (never stored, never logged); empty when none is set.
QString SenhaCertificadoEdoc();

// The factory: loads the settings and creates the manager that MENSAGEIRO chooses ("M"
// exactly: the server back-end; anything else: the kit). Modo takes no part in the choice.
// Failures are exceptions; Tela is then left as it was.
void CriaGerenciadorEdoc(unsigned char Modo, IImplementsEdoc*& Tela, double CodigoEmpresa);
// The factory's choice: the server back-end only for "M" exactly (case-sensitive, untrimmed).
bool MensageiroEscolheServidor(const QString& Mensageiro);

// A back-end's constructor of its manager screen; it also points its global form variable
// at the new screen.
using ConstrutorGerenciador = std::function<std::unique_ptr<IImplementsEdoc>()>;
void InstalaGerenciadorServidor(ConstrutorGerenciador construtor);
void InstalaGerenciadorNativo(ConstrutorGerenciador construtor);

// The kit-mode manager created last (null before); set by the factory.
extern IImplementsEdoc* F_eDoc_Nativo;

// How many manager screens the frame holds; frees them all (unload).
int GerenciadoresEdocCriados();
void LiberaGerenciadoresEdoc();

} // namespace torka::edoc
