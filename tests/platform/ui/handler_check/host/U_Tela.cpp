// A screen that connects its button plainly: the check must refuse it.
void TF_Tela::Monta()
{
    connect(b_enviar, &QPushButton::clicked, this, [this] { b_enviarClick(); });
}
