// A platform control that connects a click plainly outside the guarded controls.
Botao::Botao() { QObject::connect(this, &QPushButton::clicked, this, [this] { OnClick(this); }); }
