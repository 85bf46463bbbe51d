#include "edoc/frame/U_ControleTipoDocumento.h"

#include "platform/db/Query.h"
#include "platform/db/Segredos.h"
#include "platform/values/Exceptions.h"

#include <QPointer>
#include <vector>

namespace torka::edoc {

TParametrosEdoc ParametrosEdoc;
IImplementsEdoc* F_eDoc_Nativo = nullptr;

namespace {

// One row per company; the state's row is optional (outer join), so a company whose state
// is missing from TORKA_MAT.ESTADO is still found.
const char* const kSqlParametrosEdoc =
    "SELECT E.UF, TORKA.SO_NUMERO(E.CGC) CNPJ, P.ARQUIVO_SERVIDORES_HOM ArquivoServidoresHom, "
    "P.ARQUIVO_SERVIDORES_PROD ArquivoServidoresProd, P.DIRETORIO_ESQUEMAS DiretorioEsquemas, "
    "P.DIRETORIO_TEMPLATES DiretorioTemplates, P.DIRETORIO_LOG DiretorioLog, P.DIRETORIO_XML_DEST Destinatario, "
    "P.TIPO_CERTIFICADO TipoCertificado, P.CAMINHO_CERTIFICADO CaminhoCertificado, "
    "P.IDENTIFICACAO_AMBIENTE_NFE Ambiente, P.MENSAGEIRO, P.ARQUIVO_LOGO, ES.FUSO_HORARIO "
    "FROM TORKA_FIS.EMPRESA E, TORKA_NFE.PARAMETROS P, TORKA_MAT.ESTADO ES "
    "WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND E.UF = ES.UF (+)";

void AbreParametros(db::Query& q, double empresa)
{
    q.SetDatabaseName(QStringLiteral("data_base"));
    q.SQL().SetText(QString::fromLatin1(kSqlParametrosEdoc));
    q.ParamByName(QStringLiteral("P_CODIGO_EMPRESA")).SetAsFloat(empresa);
    q.Open();
}

QString Texto(const db::Query& q, const char* coluna)
{
    return q.Eof() ? QString() : q.FieldByName(QString::fromLatin1(coluna)).AsString();
}

// A manager the frame keeps until unload. A manager that is a form is also known to the
// application, which may free it first (at its own end): then the frame only lets it go.
struct GerenciadorGuardado {
    std::unique_ptr<IImplementsEdoc> tela;
    QPointer<QObject> objeto;
    bool eObjeto = false;
    GerenciadorGuardado(std::unique_ptr<IImplementsEdoc> t) : tela(std::move(t))
    {
        objeto = dynamic_cast<QObject*>(tela.get());
        eObjeto = !objeto.isNull();
    }
    GerenciadorGuardado(GerenciadorGuardado&&) = default;
    GerenciadorGuardado& operator=(GerenciadorGuardado&&) = default;
    ~GerenciadorGuardado()
    {
        if (eObjeto && objeto.isNull())
            (void)tela.release();
    }
};

struct Fabrica {
    ConstrutorGerenciador servidor, nativo;
    std::vector<GerenciadorGuardado> telas;
};

Fabrica& fabrica()
{
    static Fabrica f;
    return f;
}

IImplementsEdoc* Guarda(std::unique_ptr<IImplementsEdoc> tela)
{
    if (!tela)
        throw Exception(QStringLiteral("O gerenciador e-Doc não pôde ser criado."));
    fabrica().telas.emplace_back(std::move(tela));
    return fabrica().telas.back().tela.get();
}

} // namespace

void CarregaParametrosEdoc(double CodigoEmpresa)
{
    db::Query q;
    AbreParametros(q, CodigoEmpresa);
    TParametrosEdoc p;
    p.MENSAGEIRO = Texto(q, "MENSAGEIRO");
    p.CNPJ = Texto(q, "CNPJ");
    p.UF = Texto(q, "UF");
    p.CaminhoCertificado = Texto(q, "CaminhoCertificado");
    p.arquivo_logo = Texto(q, "ARQUIVO_LOGO");
    p.empresa = CodigoEmpresa;
    ParametrosEdoc = p;
}

void CarregaConfiguracaoEdoc(int CodigoEmpresa, QString& Mensageiro)
{
    db::Query q;
    AbreParametros(q, CodigoEmpresa);
    Mensageiro = Texto(q, "MENSAGEIRO");
}

QString SenhaCertificadoEdoc() { return SenhaCertificadoEdoc(ParametrosEdoc.empresa); }

QString SenhaCertificadoEdoc(double CodigoEmpresa)
{
    return db::LeSegredo(QStringLiteral("TORKA_NFE.PARAMETROS"), QStringLiteral("SENHA_CERTIFICADO"), CodigoEmpresa);
}

void CriaGerenciadorEdoc(unsigned char /*Modo*/, IImplementsEdoc*& Tela, double CodigoEmpresa)
{
    CarregaParametrosEdoc(CodigoEmpresa);
    Fabrica& f = fabrica();
    if (MensageiroEscolheServidor(ParametrosEdoc.MENSAGEIRO)) {
        if (!f.servidor)
            throw Exception(QStringLiteral("O gerenciador e-Doc do servidor não está disponível nesta instalação."));
        Tela = Guarda(f.servidor());
        return;
    }
    // The previous kit-mode screen stays with the frame until unload.
    F_eDoc_Nativo = nullptr;
    if (!f.nativo)
        throw Exception(QStringLiteral("O gerenciador e-Doc do componente não está disponível nesta instalação."));
    F_eDoc_Nativo = Guarda(f.nativo());
    Tela = F_eDoc_Nativo;
}

bool MensageiroEscolheServidor(const QString& Mensageiro) { return Mensageiro == QLatin1String("M"); }

void InstalaGerenciadorServidor(ConstrutorGerenciador construtor) { fabrica().servidor = std::move(construtor); }
void InstalaGerenciadorNativo(ConstrutorGerenciador construtor) { fabrica().nativo = std::move(construtor); }

int GerenciadoresEdocCriados() { return static_cast<int>(fabrica().telas.size()); }

void LiberaGerenciadoresEdoc()
{
    F_eDoc_Nativo = nullptr;
    std::vector<GerenciadorGuardado> telas;
    telas.swap(fabrica().telas);
    while (!telas.empty())
        telas.pop_back();
    ParametrosEdoc = TParametrosEdoc();
}

} // namespace torka::edoc
