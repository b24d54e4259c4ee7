# Helpers shared by the modules of the project.

# Qt wants a runtime folder of the user's own (XDG_RUNTIME_DIR) and complains, once per program, where a
# session gives none: under CI, over sudo, in a container. The build's Qt programs and the tests always get
# one in the build folder, private as Qt requires, whatever the session that configured the build had: the
# tests may well run from another one.
set(runtime_dir ${CMAKE_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${runtime_dir})
file(CHMOD ${runtime_dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(QUELLAN_RUNTIME_ENV XDG_RUNTIME_DIR=${runtime_dir})

# The command that starts a Qt program the build has built, as a build step: without a display, without the
# sanitizer build's leak report at its end, with the runtime folder above.
set(QUELLAN_TOOL_ENV ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
    ${QUELLAN_RUNTIME_ENV})

# quellan_render_png(<svg> <png> <width> <height>)
# Adds a build step that renders the SVG source <svg> to <png> at width x height pixels. Paths may be
# relative: <svg> to the current source directory, <png> to the current binary directory.
function(quellan_render_png svg png width height)
    get_filename_component(svg_abs ${svg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(png_abs ${png} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(
        OUTPUT ${png_abs}
        COMMAND ${QUELLAN_TOOL_ENV} $<TARGET_FILE:QuellanSvgRender> ${svg_abs} ${png_abs} ${width} ${height}
        DEPENDS ${svg_abs} QuellanSvgRender
        COMMENT "Rendering ${png}"
        VERBATIM)
endfunction()

# quellan_assistant_translations(<ts files>)
# Adds translation sources of a part of the main program. The main program compiles all of them, per
# language, into language/QuellanRidorIdiruAssistant_<lang>.qm; file names end in _en.ts or _zh.ts.
function(quellan_assistant_translations)
    foreach(ts ${ARGN})
        get_filename_component(ts_abs ${ts} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set_property(GLOBAL APPEND PROPERTY QUELLAN_ASSISTANT_TS ${ts_abs})
    endforeach()
endfunction()

# quellan_render_gif(<svg> <gif> <width> <height> <frames> <delay-ms> <matte-colour>)
# Adds a build step that renders the SVG source <svg> into a looping animated GIF: <frames> pictures,
# each turned a further 360/<frames> degrees, shown <delay-ms> each. Soft edges are blended over
# <matte-colour> (#rrggbb, the background the animation is shown on). Paths as for quellan_render_png.
function(quellan_render_gif svg gif width height frames delay matte)
    get_filename_component(svg_abs ${svg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(gif_abs ${gif} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(
        OUTPUT ${gif_abs}
        COMMAND ${QUELLAN_TOOL_ENV} $<TARGET_FILE:QuellanGifRender>
                ${svg_abs} ${gif_abs} ${width} ${height} ${frames} ${delay} ${matte}
        DEPENDS ${svg_abs} QuellanGifRender
        COMMENT "Rendering ${gif}"
        VERBATIM)
endfunction()

# quellan_render_png_template(<template> <png> <width> <height> [<NAME> <VALUE>]...)
# As quellan_render_png for an SVG template: its @NAME@ fields are filled in with the values given (the
# filled-in SVG is written beside <png>, with the extension .svg), then it is rendered.
function(quellan_render_png_template template png width height)
    set(args ${ARGN})
    while(args)
        list(POP_FRONT args name value)
        set(${name} "${value}")
    endwhile()
    get_filename_component(template_abs ${template} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(png_abs ${png} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    string(REGEX REPLACE "\\.png$" ".svg" svg ${png_abs})
    configure_file(${template_abs} ${svg} @ONLY)
    quellan_render_png(${svg} ${png_abs} ${width} ${height})
endfunction()

# quellan_slider_ticks(<var> <travel> <interval>)
# The tick marks of a slider of range -100..100 whose handle (9 pixels wide, as the handle pictures are)
# travels over <travel> pixels: SVG rectangles one pixel wide in the top five rows, one over the handle's
# centre column at every multiple of <interval>, the ends and the centre one row longer. <var>_CENTRE is set
# to the handle's centre column at 0.
function(quellan_slider_ticks var travel interval)
    math(EXPR span "${travel} - 9")
    set(ticks "")
    foreach(step RANGE 0 200 ${interval})
        # The handle stands at the nearest whole pixel to step / 200 of its span, halves rounded up.
        math(EXPR x "4 + (2 * ${step} * ${span} + 200) / 400")
        if(step EQUAL 0 OR step EQUAL 100 OR step EQUAL 200)
            string(APPEND ticks "<rect x=\"${x}\" y=\"0\" width=\"1\" height=\"5\"/>")
        else()
            string(APPEND ticks "<rect x=\"${x}\" y=\"1\" width=\"1\" height=\"4\"/>")
        endif()
        if(step EQUAL 100)
            set(${var}_CENTRE ${x} PARENT_SCOPE)
        endif()
    endforeach()
    set(${var} "${ticks}" PARENT_SCOPE)
endfunction()

# quellan_channel_groove(<var> <width> <end-zone> <low-name> <high-name>)
# Sets <var> to the fields and <var>_TEMPLATE to the template, for quellan_render_png_template, of a channel
# slider's groove picture <width> x 20 that names the stick's two directions in dark end zones <end-zone>
# pixels wide, with the band between them marked at the handle's centre at 0. The top five rows stay
# free for tick marks.
function(quellan_channel_groove var width end_zone low high)
    math(EXPR band "${width} - 2 * ${end_zone}")
    quellan_slider_ticks(ticks ${band} 100)
    math(EXPR centre "${end_zone} + ${ticks_CENTRE}")
    math(EXPR low_x "${end_zone} / 2")
    math(EXPR high_x "${width} - ${end_zone} / 2")
    set(${var}_TEMPLATE ${PROJECT_SOURCE_DIR}/resources/app/images/slider/channel_groove.svg.in PARENT_SCOPE)
    set(${var} WIDTH ${width} ZONE ${end_zone} BAND ${band} CENTRE ${centre}
        LOW_X ${low_x} HIGH_X ${high_x} LOW ${low} HIGH ${high} PARENT_SCOPE)
endfunction()

# quellan_release_translation(<qm-var> <qm-name> <ts files>...)
# Adds a build step that compiles the translation sources into language/<qm-name> beside the programs, and
# appends the .qm file's path to the list <qm-var>.
function(quellan_release_translation qm_var qm_name)
    set(qm ${QUELLAN_OUTPUT_DIR}/language/${qm_name})
    add_custom_command(
        OUTPUT ${qm}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QUELLAN_OUTPUT_DIR}/language
        COMMAND Qt6::lrelease -silent ${ARGN} -qm ${qm}
        DEPENDS ${ARGN}
        COMMENT "Compiling language/${qm_name}"
        VERBATIM)
    set(${qm_var} ${${qm_var}} ${qm} PARENT_SCOPE)
endfunction()

# quellan_link_feedback_helpers(<target>)
# The feedback form finds its helper programs (QuellanPictureDecoder, QuellanFileReader) beside the program that
# runs it: a test or benchmark program laid out elsewhere gets links to the ones built, made after it is built.
function(quellan_link_feedback_helpers target)
    foreach(helper QuellanPictureDecoder QuellanFileReader)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${helper}> $<TARGET_FILE_DIR:${target}>/${helper}
            VERBATIM)
        add_dependencies(${target} ${helper})
    endforeach()
endfunction()
