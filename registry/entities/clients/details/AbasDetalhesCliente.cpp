#include "registry/entities/clients/details/AbasDetalhesCliente.h"

#include "core/U_TORKA.h"
#include "core/forms/C_PesquisaGlobal.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/details/AbaContabilidadeCliente.h"
#include "registry/entities/clients/details/AbaEcfCliente.h"
#include "registry/entities/clients/details/AbaLayoutsCliente.h"
#include "registry/entities/clients/details/AbaLocalizacaoCliente.h"
#include "registry/entities/clients/details/AbaSuframaCliente.h"
#include "registry/entities/clients/details/MenuGrade.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Dependente.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Grupo.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Informacao.h"
#include "registry/entities/clients/details/U_Entidade2_Cliente_Proprietario.h"
#include "registry/entities/clients/details/U_PropriedadeRuralDetalhe.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace torka::registry {

namespace {

ui::GridColumn C(const char* campo, const char* titulo, int largura)
{
    return ui::GridColumn::Of(campo, titulo, largura);
}

ui::SpeedButton* Botao(QWidget* pai, QHBoxLayout* linha, const char* nome, const char* texto)
{
    auto* b = new ui::SpeedButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QString::fromUtf8(texto));
    linha->addWidget(b);
    return b;
}

// Runs a button's action; a refused check (EAbort) has shown its message already.
void Executa(QWidget* dono, const std::function<void()>& acao)
{
    try {
        acao();
    } catch (const EAbort&) {
    } catch (const Exception&) {
        ui::Application::Instance().HandleException(dono);
    }
}

} // namespace

AbaDetalheCliente::AbaDetalheCliente(QWidget* parent, db::DataSource& ds) : QWidget(parent), ds_(ds)
{
    auto* coluna = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    coluna->addLayout(botoes);
    B_Adiciona = Botao(this, botoes, "B_Adiciona", "Adiciona");
    B_Modifica = Botao(this, botoes, "B_Modifica", "Modifica");
    B_Exclui = Botao(this, botoes, "B_Exclui", "Exclui");
    botoes->addStretch();
    grade = new ui::DBGrid(this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->SetDataSource(&ds);
    grade->SetReadOnly(true);
    coluna->addWidget(grade);
}

void AbaDetalheCliente::Habilita()
{
    const bool linhas = ds_.DataSet() && ds_.DataSet()->Active() && !ds_.DataSet()->IsEmpty();
    B_Modifica->setEnabled(linhas);
    B_Exclui->setEnabled(linhas);
}

void AbaDetalheCliente::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Habilita();
}

AbasDetalhesCliente::AbasDetalhesCliente(ui::PageControl* paginas, CadastroCliente& c)
    : cliente(c), grupos(c.entidade), informacoes(c.entidade), propriedades(c.entidade), dono_(paginas->window())
{
    // Kept by the tabs, outside the client form's widgets: the form's enabling and disabling of
    // its controls must not reach the editor's.
    editorPropriedade = std::make_unique<TF_PropriedadeRuralDetalhe>(nullptr, propriedades);
    qryGrupoCliente.Name = QStringLiteral("qryGrupoCliente");
    qryGrupoCliente.SetDatabaseName(c.entidade.qryEntidade.DatabaseName());
    qryGrupoCliente.SQL().SetText(QStringLiteral(
        "SELECT G.CODIGO_CLIENTE, G.CODIGO_FAMILIA, G.CODIGO_GRUPO, F.DESCRICAO DESCRICAO_FAMILIA, R.NOME DESCRICAO_GRUPO "
        "FROM TORKA_FIN.GRUPO_CLIENTE G LEFT JOIN TORKA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = G.CODIGO_FAMILIA "
        "LEFT JOIN TORKA_MAT.GRUPO R ON R.CODIGO_FAMILIA = G.CODIGO_FAMILIA AND R.CODIGO_GRUPO = G.CODIGO_GRUPO "
        "WHERE G.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO"));
    grupos.AtualizaGridFamiliaGrupo = [this](int cl, int f, int g) { AtualizaGridFamiliaGrupo(cl, f, g); };
    proprietarios.aviso = [](const QString& texto) {
        ui::MessageBox(texto, QStringLiteral("Mensagem"), ui::MB_OK | ui::MB_ICONWARNING);
    };
    proprietarios.pergunta = [](const QString& texto) {
        return ui::MessageBox(texto, QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::mrYes;
    };

    adicionaAba(paginas, "tsFamiliaGrupo", "Família/Grupo", dsGrupoCliente,
                {C("CODIGO_FAMILIA", "Família", 60), C("DESCRICAO_FAMILIA", "Descrição Família", 200),
                 C("CODIGO_GRUPO", "Grupo", 60), C("DESCRICAO_GRUPO", "Descrição Grupo", 200)},
                [this] {
                    if (clienteGravado(true))
                        TF_Entidade2_Cliente_Grupo(dono_, grupos).Adiciona(static_cast<int>(codigo()));
                    AtualizaGridFamiliaGrupo(0, -1, -1);
                },
                [this] {
                    if (qryGrupoCliente.IsEmpty())
                        return;
                    const auto campo = [this](const char* nome) { return qryGrupoCliente.FieldByName(QLatin1String(nome)).AsInteger(); };
                    const int f = campo("CODIGO_FAMILIA");
                    const int g = campo("CODIGO_GRUPO");
                    TF_Entidade2_Cliente_Grupo(dono_, grupos).Modifica(campo("CODIGO_CLIENTE"), f, g);
                    AtualizaGridFamiliaGrupo(0, f, g);
                },
                [this] { excluiFamiliaGrupo(); });
    adicionaAba(paginas, "tsProprietarios", "Proprietários", proprietarios.DS_Entidade2_Proprietario,
                {C("NOME", "Nome", 240), C("CPF", "CPF/CNPJ", 120), C("PERCENTUAL", "Percentual", 80)},
                [this] {
                    if (!clienteGravado(true))
                        return;
                    TF_Entidade2_Cliente_Proprietario(dono_, proprietarios).Adiciona();
                    if (proprietarioIncluido && !cliente.qryCliente.FieldByName(QStringLiteral("ID_TIPO_CADASTRO")).IsNull())
                        proprietarioIncluido();
                },
                [this] { TF_Entidade2_Cliente_Proprietario(dono_, proprietarios).Modifica(); },
                [this] { TF_Entidade2_Cliente_Proprietario(dono_, proprietarios).Exclui(); });
    // The dependants are kept only where the installation says so.
    if (RetornaConfiguracao(QStringLiteral("CONTROLA_DEPENDENTE")).AsString() == u"1")
        adicionaAba(paginas, "tsDependentes", "Dependentes", dsDependentes,
                    {C("NOME", "Nome", 200), C("DATA_NASCIMENTO", "Data Nascimento", 90), C("DESCRICAO_SEXO", "Sexo", 80),
                     C("DESCRICAO_PARENTESCO", "Grau Parentesco", 100), C("CPF", "CPF", 110), C("RG", "RG", 100)},
                    [this] {
                        if (clienteGravado(false))
                            TF_Entidade2_Cliente_Dependente(dono_, dependentes).Adiciona();
                    },
                    [this] { TF_Entidade2_Cliente_Dependente(dono_, dependentes).Modifica(); },
                    [this] { TF_Entidade2_Cliente_Dependente(dono_, dependentes).Exclui(); });
    // A click on a column title re-sorts the owners by it.
    if (AbaDetalheCliente* aba = Aba(QStringLiteral("tsProprietarios")))
        aba->grade->OnTitleClick = [aba](QObject*, int coluna) {
            ui::DBGrid* g = aba->grade;
            forms::OrdenaGridPorColuna(g, coluna);
        };
    if (AbaDetalheCliente* aba = Aba(QStringLiteral("tsDependentes"))) {
        // An inactive dependant is drawn in red, unless its row is the selected one.
        ui::DBGrid* grade = aba->grade;
        grade->OnDrawColumnCell = [this, grade](QObject*, ui::DrawCellArgs& a) {
            db::Query& q = dependentes.Q_Dependentes;
            const int linha = grade->Model()->DatasetRow(a.Row);
            const bool inativo = linha >= 0 && linha < q.FetchedCount() &&
                                 q.RowValue(linha, q.FieldByName(QStringLiteral("INATIVO")).Index()).AsInteger() == 1;
            if (!inativo || (a.State & ui::gdSelected)) {
                a.Handled = false;
                return;
            }
            a.Painter->fillRect(a.Rect, grade->palette().base());
            a.Painter->setPen(QColor(Qt::red));
            a.Painter->drawText(a.Rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, a.Text);
        };
    }
    adicionaAba(paginas, "tsInformacoes", "Informações", informacoes.lista.ds,
                {C("CODIGO_FORNECEDOR", "Fornecedor", 70), C("RAZAO_SOCIAL", "Razão Social", 180),
                 C("DESCRICAO", "Tipo Informação", 150), C("VALOR", "Valor", 80), C("DESCRICAO_VALOR", "Descrição", 150)},
                [this] {
                    if (clienteGravado(false))
                        TF_Entidade2_Cliente_Informacao(dono_, informacoes).Adiciona();
                },
                [this] { TF_Entidade2_Cliente_Informacao(dono_, informacoes).Modifica(); },
                [this] { informacoes.Exclui(); });
    adicionaAba(paginas, "tsPropriedades", "Propriedades Rurais", propriedades.lista.ds,
                {C("CODIGO_PROPRIEDADE_RURAL", "Código", 70), C("NOME", "Nome", 220), C("CIDADE", "Cidade", 140),
                 C("UF", "UF", 40)},
                [this] {
                    if (clienteGravado(true))
                        editorPropriedade->Adiciona();
                },
                [this] { editorPropriedade->Modifica(); },
                [this] { editorPropriedade->Exclui(); });
    ecf = new AbaEcfCliente(paginas, cliente);
    paginas->addTab(ecf, QStringLiteral("ECF"));
    layouts = new AbaLayoutsCliente(paginas, cliente);
    paginas->addTab(layouts, QStringLiteral("Layouts"));
    localizacao = new AbaLocalizacaoCliente(paginas, cliente);
    paginas->addTab(localizacao, QStringLiteral("Localização"));
    suframa = new AbaSuframaCliente(paginas, cliente);
    paginas->addTab(suframa, QStringLiteral("Suframa"));
    contabilidade = new AbaContabilidadeCliente(paginas, cliente);
    paginas->addTab(contabilidade, QStringLiteral("Contabilidade"));
    // The suppliers with information on the client, above their information.
    AbaDetalheCliente* info = Aba(QStringLiteral("tsInformacoes"));
    auto* fornecedores = new ui::DBGrid(info);
    fornecedores->setObjectName(QStringLiteral("gradeFornecedores"));
    fornecedores->SetDataSource(&informacoes.DS_Entidade2_Fornecedor);
    fornecedores->SetColumns({C("CODIGO_FORNECEDOR", "Fornecedor", 70), C("RAZAO_SOCIAL", "Razão Social", 300)});
    fornecedores->SetReadOnly(true);
    fornecedores->setMaximumHeight(120);
    static_cast<QVBoxLayout*>(info->layout())->insertWidget(1, fornecedores);
    informacoes.DS_Entidade2_Fornecedor.OnDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo && informacoes.lista.q.State() == db::DataSetState::Browse)
            informacoes.SelecionaFornecedor();
    };
}

void AbasDetalhesCliente::adicionaAba(ui::PageControl* paginas, const char* nome, const char* titulo, db::DataSource& ds,
                                      std::vector<ui::GridColumn> colunas, std::function<void()> adiciona,
                                      std::function<void()> modifica, std::function<void()> exclui)
{
    auto* aba = new AbaDetalheCliente(paginas, ds);
    aba->setObjectName(QLatin1String(nome));
    aba->grade->SetColumns(std::move(colunas));
    const auto liga = [this](ui::SpeedButton* b, std::function<void()> acao) {
        b->OnClick = [this, acao = std::move(acao)](QObject*) { Executa(dono_, acao); };
    };
    liga(aba->B_Adiciona, std::move(adiciona));
    liga(aba->B_Modifica, std::move(modifica));
    liga(aba->B_Exclui, std::move(exclui));
    LigaMenuGrade(aba->grade, aba->B_Adiciona, aba->B_Modifica, aba->B_Exclui, true);
    ds.OnStateChange = [aba](db::DataSource&) { aba->Habilita(); };
    auto anterior = std::move(ds.OnDataChange);
    ds.OnDataChange = [aba, anterior](db::DataSource& fonte, db::Field* campo) {
        aba->Habilita();
        if (anterior)
            anterior(fonte, campo);
    };
    aba->Habilita();
    paginas->addTab(aba, QString::fromUtf8(titulo));
    abas_.push_back(aba);
}

AbasDetalhesCliente::~AbasDetalhesCliente() = default;

double AbasDetalhesCliente::codigo() const
{
    return cliente.qryCliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
}

void AbasDetalhesCliente::Abre()
{
    const double c = codigo();
    AtualizaGridFamiliaGrupo(0, -1, -1);
    proprietarios.regras = RegrasProprietario::Le(cliente.entidade.qryEntidade.FieldByName(QStringLiteral("CPF_CNPJ")).AsString());
    proprietarios.Abre(c);
    dependentes.Abre(c);
    informacoes.Abre(c);
    propriedades.lista.Abre(cliente.entidade.qryEntidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat());
}

void AbasDetalhesCliente::AtualizaGridFamiliaGrupo(int, int familia, int grupo)
{
    qryGrupoCliente.Close();
    qryGrupoCliente.ParamByName(QStringLiteral("CODIGO_CLIENTE")).SetAsFloat(codigo());
    qryGrupoCliente.Open();
    if (familia < 0)
        return;
    for (qryGrupoCliente.First(); !qryGrupoCliente.Eof(); qryGrupoCliente.Next())
        if (qryGrupoCliente.FieldByName(QStringLiteral("CODIGO_FAMILIA")).AsInteger() == familia &&
            qryGrupoCliente.FieldByName(QStringLiteral("CODIGO_GRUPO")).AsInteger() == grupo)
            return;
    qryGrupoCliente.Last();
}

AbaDetalheCliente* AbasDetalhesCliente::Aba(const QString& nome) const
{
    for (AbaDetalheCliente* aba : abas_)
        if (aba->objectName() == nome)
            return aba;
    return nullptr;
}

bool AbasDetalhesCliente::clienteGravado(bool mesmoEmEdicao)
{
    const bool novo = cliente.qryCliente.State() == db::DataSetState::Insert;
    if (!novo && !(mesmoEmEdicao && cliente.EmEdicao()))
        return true;
    if (!cliente.GravaCliente())
        return false;
    if (novo)
        Abre();
    return true;
}

void AbasDetalhesCliente::excluiFamiliaGrupo()
{
    if (qryGrupoCliente.IsEmpty())
        return;
    const auto campo = [this](const char* nome) -> db::Field& { return qryGrupoCliente.FieldByName(QLatin1String(nome)); };
    if (ui::MessageBox(QStringLiteral("Deseja excluir esta linha (família %1 e grupo %2)?")
                           .arg(campo("DESCRICAO_FAMILIA").AsString(), campo("DESCRICAO_GRUPO").AsString()),
                       QStringLiteral("Mensagem"), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::mrYes)
        return;
    db::Query exclui(qryGrupoCliente.DatabaseName());
    exclui.SQL().SetText(QStringLiteral("DELETE FROM TORKA_FIN.GRUPO_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE AND "
                                        "CODIGO_FAMILIA = :FAMILIA AND CODIGO_GRUPO = :GRUPO"));
    exclui.ParamByName(QStringLiteral("CLIENTE")).SetValue(campo("CODIGO_CLIENTE").Value());
    exclui.ParamByName(QStringLiteral("FAMILIA")).SetValue(campo("CODIGO_FAMILIA").Value());
    exclui.ParamByName(QStringLiteral("GRUPO")).SetValue(campo("CODIGO_GRUPO").Value());
    struct Rele {
        AbasDetalhesCliente& abas;
        ~Rele() { abas.AtualizaGridFamiliaGrupo(0, -1, -1); }
    } rele{*this};
    cliente.entidade.GaranteTransacao();
    db::EmUmaTransacao(cliente.entidade.Base(), [&exclui] { exclui.ExecSQL(); });
}

} // namespace torka::registry
