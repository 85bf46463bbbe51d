#include "registry/entities/clients/details/PesquisaCodigo.h"

#include "core/forms/C_PesquisaGlobal.h"
#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

#include <QKeyEvent>
#include <QWidget>

namespace torka::registry {

Variant Pesquisa(QWidget* dono, const PesquisaCodigo& p)
{
    if (p.dialogo == PesquisaCodigo::Dialogo::Global5) {
        forms::TF_PesquisaGlobal5 dialogo(dono);
        return dialogo.Open({.SQL = p.sql, .ResultField = p.resultado, .Style = forms::pgWordSearch});
    }
    forms::TF_PesquisaGlobal dialogo(dono);
    dialogo.Query.SQL().SetText(p.sql);
    for (const auto& [nome, valor] : p.valores)
        dialogo.Query.ParamByName(nome).SetValue(valor);
    dialogo.ResultField = p.resultado;
    dialogo.WordSearch = p.sql.contains(QLatin1String(":WORDSEARCH"), Qt::CaseInsensitive);
    return dialogo.Open();
}

void LigaPesquisa(ui::DBEdit* edit, ui::SpeedButton* botao, std::function<std::optional<PesquisaCodigo>()> pesquisa)
{
    edit->OnKeyDown = [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && botao->isEnabled()) {
            tecla = 0;
            botao->Click();
        }
    };
    botao->OnClick = [edit, pesquisa = std::move(pesquisa)](QObject*) {
        if (edit->isEnabled())
            edit->setFocus();
        const std::optional<PesquisaCodigo> p = pesquisa();
        if (!p)
            return;
        const Variant escolhido = Pesquisa(edit->window(), *p);
        if (escolhido.isNull() || !edit->DataSource() || !edit->DataSource()->DataSet())
            return;
        db::Dataset& q = *edit->DataSource()->DataSet();
        if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
            q.Edit();
        q.FieldByName(edit->DataField()).SetValue(escolhido);
        if (edit->OnExit)
            edit->OnExit(edit);
    };
}

namespace {

class FiltroF3 : public QObject {
public:
    FiltroF3(QObject* dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3 &&
            static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier) {
            acao_();
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    std::function<void()> acao_;
};

} // namespace

void AoF3(QWidget* widget, std::function<void()> acao) { widget->installEventFilter(new FiltroF3(widget, std::move(acao))); }

} // namespace torka::registry
