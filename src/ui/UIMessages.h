#pragma once
// Messages of the dialog framework.

/// Posted by BaseDialog::onClickClosed (the dialogs' shared close button and outside taps) after
/// the close has started; heard by the shop, the guide and the fail dialog. No object.
inline constexpr const char* kMsgCloseBtnClick = "msg_close_btn_click";
