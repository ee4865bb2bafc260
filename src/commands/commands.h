// Statement handlers of the device commands. Handlers shared by several keywords take the
// command code (or instruction code) that the dispatch table passes.
#pragma once

#include "driver/context.h"

namespace zuzar {

// Single-mask commands: keyword(selector).
void compile_mask_command(Context& ctx, int command_code);
// The label pass's counting form of parread, clr_cam_table and clr_spl_table (no bounds).
void label_mask_command(Context& ctx, int command_code);
void compile_en_index(Context& ctx, int arg);
void compile_en_probe(Context& ctx, int arg);
void compile_vecchg(Context& ctx, int arg);
void compile_notch(Context& ctx, int arg);

// Per-axis value lists.
void compile_axis_list(Context& ctx, int command_code);
void compile_en_enchlt(Context& ctx, int arg);
void compile_number_list(Context& ctx, int command_code);  // disabl2_int 90, disabl_int 100
void compile_table_sel(Context& ctx, int arg);

// Outputs, interrupts, timers and delays.
void compile_outp(Context& ctx, int hllcode);         // outp_on 49, outp_off 50
void compile_empty_args(Context& ctx, int hllcode);   // wait_until_rtc, int_reg_all_clr, timer_reset
void compile_axis_switch(Context& ctx, int hllcode);  // pslew_reset, sine_on/off, table_on/off
void compile_delay(Context& ctx, int arg);
void compile_int_host(Context& ctx, int arg);
void compile_outp_time(Context& ctx, int arg);
void compile_zema_autostart(Context& ctx, int arg);
void compile_inp_state(Context& ctx, int arg);
void compile_int_reg_clr(Context& ctx, int arg);

// Cams and cubic splines.
void compile_cubic_rate(Context& ctx, int arg);
void compile_cam(Context& ctx, int arg);
void compile_cam_pos(Context& ctx, int arg);
void compile_cam_probe(Context& ctx, int arg);
void compile_cubic_scale(Context& ctx, int arg);
void compile_cubic_int(Context& ctx, int arg);
void compile_cam_point(Context& ctx, int arg);

// Motion.
void compile_linearmove(Context& ctx, int command_code);   // 186
void compile_linear_move(Context& ctx, int command_code);  // 185, 187
void compile_axmove(Context& ctx, int command_code);
void compile_circle(Context& ctx, int command_code);

// Gearing.
void compile_gear(Context& ctx, int arg);
void compile_gear_pos(Context& ctx, int arg);
void compile_gear_probe(Context& ctx, int arg);

// Motor and current loop.
void compile_curr_pid(Context& ctx, int command_code);
void compile_curr_limit(Context& ctx, int arg);
void compile_motor_tech(Context& ctx, int arg);
void compile_pwm_freq(Context& ctx, int arg);
void compile_encod_mag(Context& ctx, int arg);
void compile_outgain(Context& ctx, int arg);

// Controller settings.
void compile_accel_setting(Context& ctx, int command_code);  // maxacc, estop_acc, cscale
void compile_ctrl_ka(Context& ctx, int arg);
void compile_ctrl(Context& ctx, int arg);
void compile_velmode(Context& ctx, int arg);
void compile_reset(Context& ctx, int arg);
void compile_btrate(Context& ctx, int arg);
void compile_kilim(Context& ctx, int arg);
void compile_posbrk_out(Context& ctx, int arg);
void compile_viewvec(Context& ctx, int arg);
void compile_vector4_block(Context& ctx, int arg);
void compile_override(Context& ctx, int arg);
void compile_sighll(Context& ctx, int arg);
void compile_reset_vars(Context& ctx, int arg);

}  // namespace zuzar
