/*
 * Looks up a taxpayer by CNPJ at the SEFAZ of a chosen state and lets the user confirm the address
 * found or the one the postcode service gives. ConsultaNovoCNPJ resets the state and shows the
 * screen; the query button runs ConsultaCNPJ, then the postcode check, and opens the lower panel
 * when there is data. Cadastro holds the working answer, and copiaParaEntidade carries it into
 * XMLCadastro for the caller. _Resultado is shared by all these steps and is what the caller gets
 * back.
 */
#include "edoc/frame/auxiliares/U_SEFAZ.h"

#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "ui_U_SEFAZ.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace torka::edoc {

namespace {

const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The state list takes no typing: the user picks with the mouse or the arrows.
class DescartaTeclas final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Tab && k != Qt::Key_Backtab;
    }
};

// A null number is left out, while an empty but non-null one still adds its space. "Rua A", "10",
// "Centro", "Santos", "SP" gives "Rua A 10 Centro Santos-SP"; with a null number it gives "Rua A
// Centro Santos-SP".
QString EnderecoDe(const QString& rua, const QString& numero, const QString& bairro, const QString& cidade, const QString& uf)
{
    QString s = rua + QLatin1Char(' ');
    if (!numero.isNull())
        s += numero + QLatin1Char(' ');
    return s + bairro + QLatin1Char(' ') + cidade + QLatin1Char('-') + uf;
}

} // namespace

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : ui::Form(owner), tela(std::make_unique<Ui::TF_SEFAZ>())
{
    tela->setupUi(this);
    setObjectName(QStringLiteral("F_SEFAZ"));
    SetCaption(QStringLiteral("Consulta Cadastro"));
    cmbUF = tela->cmbUF;
    edDocumento = tela->edDocumento;
    LTipoDocumento = tela->LTipoDocumento;
    LProgresso = tela->LProgresso;
    cxButton1 = tela->cxButton1;
    Panel1 = tela->Panel1;
    L_nome = tela->L_nome;
    R_endereco1 = tela->R_endereco1;
    R_endereco2 = tela->R_endereco2;
    L_cep = tela->L_cep;
    b_confirmar = tela->b_confirmar;
    for (const char* uf : kUFs)
        cmbUF->addItem(QLatin1String(uf));
    cmbUF->installEventFilter(new DescartaTeclas(cmbUF));
    // The full height is taken before the first show shrinks the form; later sizes are all derived
    // from it.
    v_Height = height();
    ui::ConnectHandler(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    ui::ConnectHandler(b_confirmar, &QPushButton::clicked, this, [this] { b_confirmarClick(); });
    OnShow = [this](QObject*) {
        LTipoDocumento->setText(NomeDocumento(_TipoDocumento));
        edDocumento->setText(_Documento);
        // Computed from v_Height and not from the current height, so showing again does not shrink
        // further: 400 with a panel of 150 gives 250 each time.
        resize(width(), v_Height - Panel1->height());
        Panel1->setVisible(false);
    };
}

TF_SEFAZ::~TF_SEFAZ() = default;

void TF_SEFAZ::progresso(const QString& texto)
{
    LProgresso->setText(texto);
    // The query blocks the event loop, so the label is painted at once; otherwise the steps would
    // not appear until it ended.
    LProgresso->repaint();
}

// Drops the previous answer so that no field of it mixes with the next one. -1 stands for no data;
// the document and its type are set by the callers.
void TF_SEFAZ::Inicializa(double CodigoEmpresa)
{
    _CodigoEmpresa = CodigoEmpresa;
    Cadastro = TXMLCadastroSefaz();
    XMLCadastro = registry::TXMLCadastro();
    _Resultado = -1;
}

void TF_SEFAZ::copiaParaEntidade()
{
    registry::TXMLCadastro& x = XMLCadastro;
    // The number the data belongs to: only an answer with data stands for it, so a failed
    // query is asked again the next time.
    x.CNPJ = _Resultado == 0 || _Resultado == 1 || _Resultado == 3 ? _Documento : QString();
    x.Nome = Cadastro.Nome;
    x.Fantasia = Cadastro.Fantasia;
    x.IE = Cadastro.IE;
    x.Endereco = Cadastro.Endereco;
    x.Numero = Cadastro.Numero;
    x.Bairro = Cadastro.Bairro;
    x.Cidade = Cadastro.Cidade;
    x.CEP = Cadastro.CEP;
    x.UF = Cadastro.UF;
    x.CNAE = Cadastro.CNAE;
    x.RegimeApuracao = Cadastro.RegimeApuracao;
    x.SituacaoCadastro = Cadastro.SituacaoCadastro;
    x.XML = Cadastro.XML;
}

int TF_SEFAZ::ConsultaNovoCNPJ(const QString& CNPJ, double CodigoEmpresa)
{
    // A screen closed before any query answers "no data", whatever an earlier call found.
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    // The modal result is not used: the answer is the code left in _Resultado by the last query.
    ShowModal();
    return _Resultado;
}

int TF_SEFAZ::ConsultaCNPJ(const QString& CNPJ, const QString& UF, double CodigoEmpresa)
{
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    const TXMLCadastroSefaz consulta = consultarCadastroSefaz(CNPJ, UF, Roteiro);
    // The raw answer is kept before it is analysed, so the XML remains available even if the
    // analysis throws.
    Cadastro.XML = consulta.XML;
    Cadastro.SituacaoRetorno = consulta.SituacaoRetorno;
    Cadastro.MotivoRetorno = consulta.MotivoRetorno;
    progresso(QStringLiteral("Analisando retorno"));
    progresso(QStringLiteral("Retorno: ") + consulta.SituacaoRetorno + QStringLiteral(" - ") + consulta.MotivoRetorno);
    int resultado = -1;
    try {
        // The client's registration is looked up only for return "112"; other answers are analysed
        // with an empty one.
        const QString ie = consulta.SituacaoRetorno == QLatin1String("112") ? InscricaoCliente(CNPJ) : QString();
        resultado = AnalisaCadastro(consulta, ie, Cadastro);
    } catch (const Exception& e) {
        // The exception text takes the place of the return reason, and the cleared status shows
        // that no valid answer stands behind it.
        Cadastro.SituacaoRetorno.clear();
        Cadastro.MotivoRetorno = e.Message();
        progresso(QStringLiteral("Conexão com eDoc falhou"));
        resultado = -1;
    }
    if (resultado >= 0) {
        L_nome->setText(Cadastro.Nome);
        R_endereco1->setText(EnderecoDe(Cadastro.Endereco, Cadastro.Numero, Cadastro.Bairro, Cadastro.Cidade, Cadastro.UF));
        L_cep->setText(Cadastro.CEP);
    }
    // Must come before copiaParaEntidade, which reads _Resultado to decide whether the CNPJ is
    // filled in.
    _Resultado = resultado;
    copiaParaEntidade();
    return resultado;
}

void TF_SEFAZ::cxButton1Click()
{
    _Resultado = ConsultaCNPJ(_Documento, cmbUF->currentText(), _CodigoEmpresa);
    // Codes of 2 and above skip the postcode check, as does an answer without a CEP.
    if (_Resultado < 2 && !Cadastro.CEP.isEmpty()) {
        progresso(QStringLiteral("Validando CEP..."));
        DadosCep = registry::postal::TDadosCEP();
        int r = registry::postal::CepFalhaComunicacao;
        // ConsultaCep, when set, replaces the real service; both ways fill DadosCep and give the
        // same kind of code.
        if (ConsultaCep) {
            r = ConsultaCep(Cadastro.CEP, DadosCep);
        } else {
            registry::postal::ServicoCep servico;
            r = servico.Consulta(Cadastro.CEP);
            DadosCep = servico.Dados;
        }
        R_endereco2->setEnabled(true);
        // A postcode not found gives 3: the second address is disabled but the panel still opens
        // with the SEFAZ one. A found one gives 0, even if the query gave 1. A communication
        // failure gives 9, which leads to the question below instead of the panel.
        if (r == registry::postal::CepNaoEncontrado) {
            progresso(QStringLiteral("CEP não encontrado!"));
            R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
            R_endereco2->setEnabled(false);
            _Resultado = 3;
        } else if (r == registry::postal::CepEncontrado) {
            progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
            R_endereco2->setText(EnderecoDe(DadosCep.Endereco, QString(), DadosCep.Bairro, DadosCep.Municipio, DadosCep.UF));
            _Resultado = 0;
        } else if (r == registry::postal::CepFalhaComunicacao) {
            progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e "
                                     "tente consultar novamente."));
            _Resultado = 9;
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        resize(width(), v_Height);
        Panel1->setVisible(true);
        b_confirmar->setEnabled(true);
        return;
    }
    // Reached with codes such as -1 or 9. Yes leaves the screen open on the state list for another
    // try; no closes it as cancelled.
    if (ui::MessageDlg(QStringLiteral("Deseja efetuar nova consulta?"), ui::MsgDlgType::Confirmation, ui::mbYesNo) == ui::mrYes)
        cmbUF->setFocus();
    else
        SetModalResult(ui::mrCancel);
}

void TF_SEFAZ::b_confirmarClick()
{
    // XMLCadastro already holds the SEFAZ address from the query, so only the other choice needs a
    // new copy. The number is cleared because it belonged to the street being replaced; name and
    // CEP stay.
    if (R_endereco2->isChecked()) {
        Cadastro.Endereco = DadosCep.Endereco;
        Cadastro.Bairro = DadosCep.Bairro;
        Cadastro.Cidade = DadosCep.Municipio;
        Cadastro.UF = DadosCep.UF;
        Cadastro.Numero.clear();
        copiaParaEntidade();
    }
    SetModalResult(ui::mrOk);
}

// Registers a factory that builds a new screen on each call, so the registry side can open it
// without knowing this class; false removes the factory.
void InstalaSefaz(bool instala)
{
    if (instala)
        registry::DefineFabricaSefaz([] { return std::make_unique<TF_SEFAZ>(); });
    else
        registry::DefineFabricaSefaz(nullptr);
}

} // namespace torka::edoc

#include "moc_U_SEFAZ.cpp"
